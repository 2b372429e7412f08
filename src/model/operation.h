#pragma once

// One call of the model as a player's screens make it, or as time makes it (Tick, CatchUp): what
// the model reports to PurroModel::Played, and what a replay holds one a line.

#include <cstdint>
#include <string>

#include "model/state.h"

namespace Zorvello {

enum class OpKind : std::uint8_t {
    DispenseFromCan,
    Hit,                   // id, power, actor
    SellJunk,              // id, arg = count
    SellCarton,            // id
    Repel,                 // id
    Recruit,               // arg = class
    Expand,                // arg = class
    Upgrade,               // arg = track
    UnlockMaterial,        // arg = material
    UnlockSize,            // arg = size index
    SelectSize,            // arg = size index
    UpgradeMaterialValue,  // arg = material
    ChangeMarket,
    BuyTruce,
    BuyGuard,
    Spin,           // flag = rewarded
    BuyOutfit,      // text = outfit id, arg = class
    TakeOffOutfit,  // arg = class
    GrantVideo,     // arg = VideoGrant
    SetSetting,     // arg = Setting, flag = on
    Tick,           // seconds = dt
    CatchUp,        // seconds = elapsed
};

// What a watched rewarded video grants, besides the wheel's extra spin (Spin with rewarded).
enum VideoGrant : int { GrantTruce = 0, GrantGuard = 1, GrantBoost = 2 };
inline constexpr int VideoGrants = 3;

// The settings switches, in the settings menu's order.
enum Setting : int { SettingSound = 0, SettingHaptics = 1, SettingReducedMotion = 2 };
inline constexpr int Settings = 3;

struct Operation {
    OpKind kind = OpKind::DispenseFromCan;
    Id id = -1;
    int arg = 0;
    bool flag = false;
    float power = 1;
    Id actor = -1;
    double seconds = 0;
    std::string text;
    bool operator==(const Operation&) const = default;
};

}  // namespace Zorvello
