// A started game with one of the shop menus (houses, boxes, upgrades, market) built into a
// content rectangle over the whole screen, as the sheet builds it, and the player's taps.
#pragma once

#include <string>
#include <string_view>

#include "game_support.h"
#include "host/ui/driver.h"
#include "presentation/art.h"
#include "support/menu_rows.h"

namespace Zorvello {

class ShopMenuTest : public GameTest {
protected:
    using Node = Host::Node;

    // Tall enough that the longest menu is on screen whole.
    ShopMenuTest() : GameTest(390, 1100) {}
    void SetUp() override {
        Start();
        s = &game->Model()->S;
        driver = std::make_unique<Host::UiDriver>(*game->Canvas());
    }

    // Builds the menu of this name afresh, as Open does, and refreshes it once.
    float Build(const std::string& menu) {
        if (c) c->Destroy();
        game->MenuSheet().CloseMenus();
        c = Kit::Rect("Menu content", game->Root(), 0, 0, 390, 1100);
        const float h = game->MenuSheet().MenuFor(menu).Build(c, "");
        Refresh();
        return h;
    }
    void Refresh() {
        game->RefreshNow();
        game->Canvas()->LayOut();
    }
    // A tap through the canvas, then the refresh the next frame would run.
    void Tap(Node* n) {
        ASSERT_NE(n, nullptr);
        driver->Tap(*n);
        Refresh();
    }

    // The n-th direct child of `parent` named `name`, or null.
    static Node* Nth(Node* parent, std::string_view name, int n = 0) {
        for (std::size_t i = 0; parent && i < parent->ChildCount(); ++i) {
            Node* child = parent->Child(i);
            if (child->name == name && n-- == 0) return child;
        }
        return nullptr;
    }
    static std::string TextOf(Node* n) { return n && n->text ? n->text->value : "<none>"; }
    // The key of the sprite an image shows now (SetPiece swaps sprites in place).
    bool Shows(const Node* n, const std::string& key) const {
        return n && n->image && n->image->sprite && n->image->sprite == game->Art().Get(key);
    }
    // A layout-unit box of a node, from its canvas rectangle.
    struct LayoutBox {
        float x, y, w, h;
    };
    LayoutBox BoxOf(const Node* n) const {
        const float k = game->Widgets().Scale();
        const Kit::FitText* fit = game->Widgets().FitOf(n);
        const Host::Vec2 size = fit ? fit->size : n->size;
        return {n->position.x / k, n->position.y / k, size.x / k, size.y / k};
    }

    // A row of the menu for RowsFollowAndFit, named for messages.
    MenuRow Row(const Node* n, std::string name) const {
        if (!n) return {std::move(name) + " (missing)", 0, 0};
        const LayoutBox box = BoxOf(n);
        // A tappable card turns about its centre, where its position then is.
        return {std::move(name), box.y - box.h * n->pivot.y, box.h};
    }

    GameState* s = nullptr;
    Node* c = nullptr;
    std::unique_ptr<Host::UiDriver> driver;
};

}  // namespace Zorvello
