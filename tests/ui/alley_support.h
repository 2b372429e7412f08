#pragma once

// A started game over a blank alley (no cats, boxes, junk or rivals) that a test fills by hand,
// with helpers to place things and to read what the field shows: its world images, found by the
// names of their things ("box 1", "cat 2", "cargo 2-0", "house 3", "shop", "can", ...).

#include <string>
#include <vector>

#include "game_support.h"
#include "model/test_support.h"
#include "presentation/art.h"
#include "ui/alley_view.h"
#include "ui/effects.h"

namespace Zorvello {

class AlleyTest : public GameTest {
protected:
    using Node = Host::Node;

    void SetUp() override {
        Start();
        game->Model()->S = GameState{};
        game->Effects().DropFlights();
        // A fresh screen (a resize to the same size) forgets the images of the new game's own
        // alley.
        game->Resize(*app, app->GetRenderer().Width(), app->GetRenderer().Height());
    }
    GameState& S() { return game->Model()->S; }
    // One frame's drawing, with the clock where the test put it.
    void Draw() { game->Refresh(); }

    Node* Field() const { return game->Alley().Field(); }
    // The image of a thing as the last frame showed it; null when it is not shown.
    Node* Shown(const std::string& id) const {
        Node* image = Field()->Find(id);
        return image && image->active ? image : nullptr;
    }
    // The place in the back-to-front order of the shown images; -1 when not shown.
    int IndexOf(const std::string& id) const {
        int n = 0;
        for (std::size_t i = 0; i < Field()->ChildCount(); ++i) {
            const Node* child = Field()->Child(i);
            if (!IsWorldImage(child) || !child->active) continue;
            if (child->name == id) return n;
            ++n;
        }
        return -1;
    }
    // The names of the shown images, back to front.
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < Field()->ChildCount(); ++i) {
            const Node* child = Field()->Child(i);
            if (IsWorldImage(child) && child->active) names.push_back(child->name);
        }
        return names;
    }
    // The world images kept under the field, shown or waiting hidden.
    std::size_t KeptImages() const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < Field()->ChildCount(); ++i)
            n += IsWorldImage(Field()->Child(i));
        return n;
    }
    // Whether the thing shows the sprite of `key` (frame: its atlas cell).
    bool ShowsSprite(const std::string& id, const std::string& key, int frame = -1) const {
        const Node* image = Shown(id);
        return image && image->image->sprite && image->image->sprite == game->Art().Get(key, frame);
    }
    // Where its feet stand and how wide it is, in field units.
    Point At(const std::string& id) const {
        const Node* image = Shown(id);
        return {image->position.x / Sx(), image->position.y / Sy()};
    }
    float SideOf(const std::string& id) const { return Shown(id)->size.x / Sx(); }
    float Sx() const { return Field()->size.x / FieldSize.x; }
    float Sy() const { return Field()->size.y / FieldSize.y; }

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
    Host::Vec2 ScreenOf(Point p) const { return game->Alley().FieldPoint(p); }

private:
    // Besides the world's images the field holds its pointer catcher and the layers of the stars
    // and the controls, which have no image of their own.
    static bool IsWorldImage(const Node* child) {
        return child->image && child->name != "Field catcher";
    }
};

}  // namespace Zorvello
