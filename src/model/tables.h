#pragma once

// The model's fixed vocabulary: cat classes, materials, sizes, zones and pile slots.

#include <array>
#include <string_view>

#include "model/state.h"

namespace Zorvello {

inline constexpr std::array<std::string_view, CatClasses> Cats{"flacucho", "barrigon", "maton",
                                                               "mutante", "montacargas"};
inline constexpr std::array<std::string_view, CatClasses> CatNames{
    "Flacucho", "Barrigón", "Matón", "Mutante", "Montacargas"};
inline constexpr std::array<int, CatClasses> Force{1, 3, 8, 20, 50};

inline constexpr std::array<std::string_view, MaterialCount> Materials{
    "cardboard", "plastic", "glass", "tin", "silver", "gold"};
inline constexpr std::array<int, MaterialCount> Resistance{2, 8, 20, 50, 120, 300};
inline constexpr std::array<float, MaterialCount> BoxTop{0.93f, 0.74f, 0.82f, 0.73f, 0.74f, 0.78f};
// Rarity chances (common, uncommon, rare, epic) of an item from a box of each material.
inline constexpr std::array<std::array<float, 4>, MaterialCount> Weights{{
    {0.70f, 0.22f, 0.075f, 0.005f},
    {0.50f, 0.32f, 0.16f, 0.02f},
    {0.25f, 0.35f, 0.32f, 0.08f},
    {0.15f, 0.25f, 0.45f, 0.15f},
    {0.08f, 0.17f, 0.45f, 0.30f},
    {0.02f, 0.08f, 0.40f, 0.50f},
}};

inline constexpr std::array<int, SizeCount> Sizes{1, 3, 8, 20, 50};

// The upgrade tracks, by their index in GameState::upgrades.
enum UpgradeTrack : int {
    TrackSpeed,
    TrackJunkValue,
    TrackBag,
    TrackSupply,
    TrackBirths,
    TrackClaws,
    TrackTwinBoxes,
    TrackLongBoosts,
    TrackCritical,
};
static_assert(TrackCritical + 1 == UpgradeTracks);

// The alley in field units: x 0..320 to the right, y 0..450 downward.
inline constexpr Point FieldSize{320, 450};

inline constexpr std::array<std::string_view, 5> Zones{"alley", "courtyard", "market_plaza",
                                                      "garden_district", "mansion"};

// Offsets of a box within its pile by slot mod 10, in box sizes; slots 10..19 sit a layer higher.
inline constexpr std::array<Point, 10> PileOffsets{{
    {0.0f, 0.0f},
    {-0.48f, 0.04f},
    {0.47f, 0.06f},
    {-0.23f, -0.32f},
    {0.25f, -0.30f},
    {-0.75f, -0.02f},
    {0.74f, 0.01f},
    {0.0f, -0.61f},
    {-0.5f, -0.56f},
    {0.53f, -0.54f},
}};

inline constexpr int MaxBoxes = 120;
inline constexpr int PileCapacity = 20;

// The index of a size value in Sizes, or -1 when the value is no size.
constexpr int SizeIndex(int sizeValue) {
    for (int i = 0; i < SizeCount; ++i)
        if (Sizes[i] == sizeValue) return i;
    return -1;
}

}  // namespace Zorvello
