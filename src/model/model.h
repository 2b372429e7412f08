#pragma once

// PurroModel: every rule of the simulation, over one GameState. Declared once here, implemented
// in one source file per concern. It never reads a clock and never throws for a player's action.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "model/catalog.h"
#include "model/state.h"
#include "model/tables.h"

namespace Zorvello {

class PurroModel {
public:
    // Starts a new game when no state is given.
    explicit PurroModel(ContentCatalog catalog, std::optional<GameState> state = std::nullopt);

    GameState S;
    ContentCatalog Catalog;

    // Notifications; each may be unset. They are called synchronously from inside the operation,
    // so a handler must not call back into the model.
    std::function<void(double amount, Point point, bool earn, bool gem)> Currency;
    std::function<void()> Changed;
    std::function<void(std::string_view name, int arg)> Sfx;
    std::function<void(const Box& box, bool player)> Struck;

    // --- records and the random source (model.cpp) ---
    float Random();
    Box* FindBox(int id);
    JunkPile* FindJunk(int id);
    static int Units(const std::vector<Cargo>& cargo);

    // --- geometry (geometry.cpp) ---
    static int BoxResistance(int material, int size);
    static float BoxSize(const Box& b);
    static void Place(Box& b);
    static Point BoxGround(const Box& b);
    static float BoxSort(const Box& b);
    Box* BoxAt(Point p, float aspect, float slack);
    static constexpr Point Counter{160, 150};
    static constexpr Point Shop{160, 134};
    static Point Home(int type) { return {60.0f * static_cast<float>(type) + 40.0f, 430.0f}; }
    static float Gap(Point from, float x, float y);

    // --- box dispenser (dispenser.cpp) ---
    bool CanDispense() const;
    std::array<int, MaterialCount> BoxChances() const;
    int ChooseBox();
    bool Dispense(int forceType);
    bool DispenseFromCan();
    float Interval() const;

    // --- economy (economy.cpp) ---
    Helper& AddHelper(int type);

private:
    void RaiseSfx(std::string_view name, int arg) {
        if (Sfx) Sfx(name, arg);
    }

    struct OpenPile {
        int pile;
        std::size_t first;  // index in boxes of the pile's first box
        int count;
    };
    std::vector<OpenPile> pileScratch_;  // reused by Dispense, so a drop allocates nothing
};

}  // namespace Zorvello
