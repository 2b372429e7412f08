#pragma once

// A started game over a blank alley (no cats, boxes, junk or rivals) that a test fills by hand,
// with helpers to place things and read this frame's draw list.

#include <string>
#include <vector>

#include "game_support.h"
#include "model/test_support.h"

namespace Zorvello {

class AlleyTest : public GameTest {
protected:
    void SetUp() override {
        Start();
        game->Model->S = GameState{};
        game->flights.clear();
        // A fresh screen forgets the images of the new game's own alley.
        game->RebuildLayout();
    }
    GameState& S() { return game->Model->S; }
    const PurroGame::Draw* Find(const std::string& id) const {
        for (const PurroGame::Draw* d : game->draws)
            if (*d->id == id) return d;
        return nullptr;
    }
    int IndexOf(const std::string& id) const {
        for (std::size_t i = 0; i < game->draws.size(); ++i)
            if (*game->draws[i]->id == id) return static_cast<int>(i);
        return -1;
    }
    std::string KeyOf(const std::string& id) const {
        const PurroGame::Draw* d = Find(id);
        return d ? *d->key : "";
    }
    Helper& AddCat(int id, int type, float x, float y) {
        Helper& h = S().helpers.Add();
        h.id = id;
        h.type = type;
        h.x = x;
        h.y = y;
        return h;
    }
    Box& AddBox(int id, float x, float y, int slot = 0, int type = 0) {
        return testing::AddBox(S(), id, id, slot, type, 1, x, y);
    }
    JunkPile& AddPile(int id, int box, float x, float y, int units = 1) {
        JunkPile& j = S().junk.Add();
        j.id = id;
        j.box = box;
        j.x = x;
        j.y = y;
        j.units = units;
        j.item = "item-" + std::to_string(id % 3);
        return j;
    }
    Rival& AddRival(int id, float x, float y, int state) {
        Rival& r = S().rivals.Add();
        r.id = id;
        r.x = x;
        r.y = y;
        r.state = state;
        return r;
    }
    // Canvas and screen units are one pixel apiece in these tests.
    Host::Vec2 ScreenOf(Point p) const {
        return {p.x * 390 / 320, game->Field->size.y * p.y / 450 + 250 * game->kit.Scale()};
    }
};

}  // namespace Zorvello
