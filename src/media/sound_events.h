#pragma once
// The game's whole sound vocabulary: every event name with its playback volume, the shortest
// time between two plays (seconds) and the random pitch spread. The clip generator makes clips
// for each entry, the asset test checks them, and the sound bank plays by this table.
#include <array>
#include <string_view>

namespace Zorvello {

struct SoundEvent {
    std::string_view name;
    float volume;
    float gap;
    float spread;
};

inline constexpr std::array<SoundEvent, 39> SoundEvents = {{
    {"click", 0.45f, 0.03f, 0.04f},
    {"toggle", 0.5f, 0.05f, 0.03f},
    {"menu_open", 0.45f, 0.08f, 0.03f},
    {"menu_close", 0.35f, 0.08f, 0.03f},
    {"page", 0.5f, 0.06f, 0.06f},
    {"can_tap", 0.85f, 0.06f, 0.07f},
    {"box_land", 0.4f, 0.07f, 0.1f},
    {"box_open", 0.75f, 0.08f, 0.08f},
    {"box_stuck", 0.5f, 0.1f, 0.08f},
    {"discover", 0.65f, 0.15f, 0.05f},
    {"hit_cardboard", 0.55f, 0.05f, 0.1f},
    {"hit_plastic", 0.5f, 0.05f, 0.1f},
    {"hit_glass", 0.5f, 0.05f, 0.08f},
    {"hit_tin", 0.5f, 0.05f, 0.08f},
    {"hit_silver", 0.5f, 0.05f, 0.06f},
    {"hit_gold", 0.45f, 0.08f, 0.05f},
    {"sell", 0.45f, 0.07f, 0.08f},
    {"deliver", 0.55f, 0.12f, 0.06f},
    {"buy", 0.7f, 0.1f, 0.02f},
    {"unlock", 0.8f, 0.1f, 0.02f},
    {"deny", 0.55f, 0.15f, 0.02f},
    {"outfit", 0.7f, 0.1f, 0.05f},
    {"recruit_flacucho", 0.85f, 0.2f, 0.04f},
    {"recruit_barrigon", 0.85f, 0.2f, 0.04f},
    {"recruit_maton", 0.85f, 0.2f, 0.04f},
    {"recruit_mutante", 0.85f, 0.2f, 0.04f},
    {"recruit_montacargas", 0.85f, 0.2f, 0.04f},
    {"birth", 0.65f, 0.5f, 0.06f},
    {"rival_arrive", 0.65f, 1.0f, 0.05f},
    {"rival_hit", 0.7f, 0.1f, 0.08f},
    {"rival_punch", 0.6f, 0.08f, 0.08f},
    {"rival_flee", 0.75f, 0.3f, 0.05f},
    {"fight", 0.55f, 1.0f, 0.06f},
    {"pancha", 0.75f, 4.0f, 0.03f},
    {"broom", 0.3f, 0.6f, 0.12f},
    {"wheel_tick", 0.45f, 0.02f, 0.02f},
    {"wheel_reward", 0.8f, 0.5f, 0.0f},
    {"buff", 0.7f, 1.0f, 0.0f},
    {"market", 0.9f, 1.0f, 0.0f},
}};

}  // namespace Zorvello
