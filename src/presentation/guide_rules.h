#pragma once

// The first minutes' hints: one at a time, each points at what to do next, and each is gone for
// good once the player has done it. What has been done is the player's own doing, as the model
// reports it (PurroModel::Played), kept in a small file of its own beside the save: the save
// document stays as it is.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/model.h"
#include "model/operation.h"

namespace Zorvello::Guide {

enum class Step : int { Can, Box, Junk, Recruit, Rival };
inline constexpr int Steps = 5;
// The names the file keeps them by.
inline constexpr std::array<std::string_view, Steps> StepNames{"can", "box", "junk", "recruit",
                                                              "rival"};
inline constexpr std::string_view FileName = "purro-guide.json";

struct Progress {
    std::array<bool, Steps> done{};
    bool Done(Step s) const { return done[static_cast<std::size_t>(s)]; }
    bool All() const;
    bool operator==(const Progress&) const = default;
};

struct Hint {
    Step step;
    Point at;  // field units: what the finger points at
    std::string text;
};

// The hint to show now, if any. A rival in the alley comes first; otherwise the first step not
// yet done, once there is something to do it with (a box to break, junk to sell, fish for a
// cat); while there is not, no hint, so a later step never jumps ahead of an earlier one.
std::optional<Hint> Next(const PurroModel& model, const Progress& progress);

// Marks the step an accepted operation of the player completes, in the state `s` it left; true
// when it was not done yet. A rival is done with once the player's taps have driven it off.
bool Learn(Progress& progress, const Operation& op, bool accepted, const GameState& s);

// A game saved before the guide existed has no file: it has done every step when it has ever
// sold anything, none otherwise.
Progress FromOldGame(const GameState& s);

// The file: {"done":["can","box"]}. Parse gives nothing for a text that is not such a document;
// names it does not know are passed over.
std::string Document(const Progress& progress);
std::optional<Progress> Parse(std::string_view text);

}  // namespace Zorvello::Guide
