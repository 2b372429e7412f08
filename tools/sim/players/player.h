#pragma once

// Players for the simulator: each acts on the game only through the model's public operations,
// the way a person does through the screen, and is deterministic (no clock, no chance of its own).

#include <array>
#include <memory>
#include <string_view>

#include "model/model.h"

namespace Zorvello::sim {

class Player {
public:
    virtual ~Player() = default;
    // Acts between two ticks. Returns the seconds the player now stays away with the game
    // closed (the game catches up when it comes back), or 0 to keep watching the next tick.
    virtual double Act(PurroModel& model) = 0;
};

inline constexpr std::array<std::string_view, 3> PlayerNames{"greedy", "casual", "idle"};

// Null for a name not in PlayerNames.
std::unique_ptr<Player> MakePlayer(std::string_view name);

// What a run shows whoever watches it: the game after each of the player's turns, after each
// tick on screen, and on each return from an absence.
class Watcher {
public:
    virtual ~Watcher() = default;
    virtual void Acted(const PurroModel& /*model*/, double /*away*/) {}
    virtual void Ticked(const PurroModel& /*model*/, float /*dt*/) {}
    virtual void Returned(const PurroModel& /*model*/, double /*away*/) {}
};

// Plays `seconds` of game time from where the game stands: the player acts before every tick of
// `dt`, and an absence is simulated by the model's catch-up as the game does on return. Without a
// player the game simply ticks. The watcher may be null.
void Play(PurroModel& model, Player* player, double seconds, float dt, Watcher* watcher);

}  // namespace Zorvello::sim
