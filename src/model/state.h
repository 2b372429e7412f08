#pragma once

// The whole game as plain records. Field order is the order of the save document.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/record_list.h"

namespace Zorvello {

// Ids of cats, boxes, piles and rivals all come from GameState.sequence. They are 64-bit so that
// the id space never runs out: a late game issues about a hundred ids a second.
using Id = std::int64_t;

struct Point {
    float x = 0;
    float y = 0;
    bool operator==(const Point&) const = default;
};

// Box states.
inline constexpr int BoxClosed = 0;
inline constexpr int BoxBroken = 1;
inline constexpr int BoxOpen = 2;

// Helper phases.
inline constexpr int PhaseWorking = 0;
inline constexpr int PhaseDelivering = 3;

// Rival states.
inline constexpr int RivalArriving = 0;
inline constexpr int RivalLoitering = 1;
inline constexpr int RivalStalking = 2;
inline constexpr int RivalFighting = 3;
inline constexpr int RivalFleeing = 4;

struct Cargo {
    std::string item;  // empty for a carton
    int units = 0;
    int type = 0;
    double value = 0;
    bool carton = false;
};

struct Helper {
    Id id = 0;
    int type = 0;
    Id target = -1;
    int phase = PhaseWorking;
    float x = 0;
    float y = 0;
    float wait = 0;
    float birthCooldown = 0;
    double hitUntil = 0;
    double liftUntil = 0;
    double fightUntil = 0;
    bool hidden = false;
    std::vector<Cargo> cargo;
};

struct Box {
    Id id = 0;
    int type = 0;
    int size = 0;
    Id pile = 0;
    int slot = 0;
    float x = 0;
    float y = 0;
    float anchorX = 0;
    float anchorY = 0;
    float resistance = 0;
    float wait = 0;
    double hitAt = -100;
    double born = 0;
    int state = BoxClosed;
    Id owner = -1;
};

struct JunkPile {
    Id id = 0;
    Id box = 0;
    int type = 0;
    int weight = 0;
    int units = 0;
    std::string item;
    double value = 0;
    float x = 0;
    float y = 0;
    Id owner = -1;
};

struct Rival {
    static constexpr int RivalHits = 5;
    Id id = 0;
    int spot = 0;
    int hits = RivalHits;
    int state = RivalArriving;
    Id target = -1;
    float x = 0;
    float y = 0;
    float tx = 0;
    float ty = 0;
    double arrived = 0;
    double lastHit = -100;
    double nextCheck = 0;
    double fightUntil = 0;
    bool left = false;
    bool threatened = false;
};

inline constexpr int UpgradeTracks = 9;
inline constexpr int CatClasses = 5;
inline constexpr int MaterialCount = 6;
inline constexpr int SizeCount = 5;

// The fixed-length arrays are std::array so that no stored document, however short its arrays,
// can make the simulation index past an end.
struct GameState {
    int version = 14;
    int market = 0;
    Id sequence = 0;
    int material = 0;
    int size = 1;
    int gems = 35;
    std::uint32_t rng = 2410;
    double fish = 0;
    double sold = 0;
    double time = 0;
    double nextPancha = 240;
    double nextRival = 200;
    double panchaUntil = 0;
    double panchaStart = 0;
    double saleUntil = 0;
    double speedUntil = 0;
    double motorUntil = 0;
    double shieldUntil = 0;
    double neonUntil = 0;
    double wheelAt = 0;
    double wheelClaimAt = 0;
    double guardUntil = 0;
    double burstUntil = 0;
    float autoIn = 4;
    float panchaX = -20;
    float panchaY = 270;
    float panchaCredit = 0;
    int wheelReward = -1;
    std::string wheelOutfit;
    std::string lastReward;
    std::int64_t savedUtc = 0;
    std::array<int, UpgradeTracks> upgrades{};
    std::array<int, CatClasses> houseLevels{};
    std::array<int, CatClasses> purchases{};
    std::array<int, MaterialCount> materialValues{};
    std::array<bool, CatClasses> classes{true, false, false, false, false};
    std::array<bool, MaterialCount> materials{true, false, false, false, false, false};
    std::array<bool, SizeCount> sizes{true, false, false, false, false};
    std::array<std::string, CatClasses> equipped{};
    std::vector<std::string> album;
    std::vector<std::string> outfits;
    RecordList<Helper> helpers;
    RecordList<Box> boxes;
    RecordList<JunkPile> junk;
    RecordList<Rival> rivals;
    bool sound = true;
    bool haptics = true;
    bool reducedMotion = false;
    bool shopDirty = false;
    bool panchaGuarding = false;
    double shopSmileUntil = 0;
};

}  // namespace Zorvello
