#pragma once

// Small helpers shared by the model tests.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/model.h"

namespace Zorvello::testing {

inline constexpr std::uint32_t LcgA = 1664525u;
inline constexpr std::uint32_t LcgC = 1013904223u;

// The state that the random source steps to `next` from.
inline std::uint32_t StateBefore(std::uint32_t next) {
    std::uint32_t inv = LcgA;  // Newton's iteration for the inverse of an odd number mod 2^32
    for (int i = 0; i < 5; ++i) inv *= 2u - LcgA * inv;
    return (next - LcgC) * inv;
}

// A state whose next draw returns r (for r representable as k / 2^32).
inline std::uint32_t StateForDraw(double r) {
    return StateBefore(static_cast<std::uint32_t>(r * 4294967296.0));
}

// A model over a blank state: no cats, no boxes, default fields.
// Built over a new game and then emptied, since building repairs a state without cats.
inline PurroModel BlankModel(ContentCatalog catalog = {}) {
    PurroModel m(std::move(catalog));
    m.S = GameState{};
    return m;
}

// Records every sound event raised.
struct SfxLog {
    std::vector<std::pair<std::string, int>> events;
    void Attach(PurroModel& m) {
        m.Sfx = [this](std::string_view name, int arg) { events.emplace_back(std::string(name), arg); };
    }
};

inline Box& AddBox(GameState& s, int id, int pile, int slot, int type = 0, int size = 1,
                   float ax = 100, float ay = 300) {
    Box b;
    b.id = id;
    b.pile = pile;
    b.slot = slot;
    b.type = type;
    b.size = size;
    b.anchorX = ax;
    b.anchorY = ay;
    b.resistance = static_cast<float>(PurroModel::BoxResistance(type, size));
    PurroModel::Place(b);
    return s.boxes.Add(b);
}

}  // namespace Zorvello::testing
