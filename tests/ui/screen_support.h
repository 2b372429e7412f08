// A started game with a pointer driver on its canvas and a record of the sounds it plays, for the
// tests of the HUD, the field controls, the navigation and the sheet.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game_support.h"
#include "host/ui/driver.h"

namespace Zorvello {

class ScreenTest : public GameTest {
protected:
    void Start() {
        GameTest::Start();
        driver = std::make_unique<Host::UiDriver>(*game->Canvas());
        ASSERT_TRUE(game->Audio());
        game->Audio()->Played = [this](std::string_view name) { sounds.emplace_back(name); };
        Frame(0.016f);
    }
    GameState& S() { return game->Model()->S; }
    // A tap where the player would put a finger: the node's centre, through the canvas's
    // hit-testing. Real time moves on first, so no sound is dropped as too soon after the last.
    void TapOn(const Host::Node* node) {
        ASSERT_NE(node, nullptr);
        Frame(0.1f);
        sounds.clear();
        driver->Tap(*node);
    }
    // Refreshes the HUD and the open menu on the next frame, as a change of the model does.
    void Refresh() {
        game->Model()->Changed();
        Frame(0.016f);
    }
    static bool Shown(const Host::Node* node) { return node && node->ActiveInTree(); }
    // The first direct child of `parent` with this name, or null.
    static Host::Node* Kid(const Host::Node* parent, const std::string& name) {
        for (std::size_t i = 0; parent && i < parent->ChildCount(); ++i)
            if (parent->Child(i)->name == name) return parent->Child(i);
        return nullptr;
    }
    // Some node below `root`, shown, reads `value`.
    static bool ShowsText(const Host::Node* root, const std::string& value) {
        if (!root || !root->ActiveInTree()) return false;
        if (root->text && root->text->value == value) return true;
        for (std::size_t i = 0; i < root->ChildCount(); ++i)
            if (ShowsText(root->Child(i), value)) return true;
        return false;
    }
    static std::string TextOf(const Host::Node* node) {
        return node && node->text ? node->text->value : "<none>";
    }
    // The node of this name anywhere on the screen.
    Host::Node* Find(std::string_view name) const { return Named(game->Root(), name); }
    // The node shows the sprite of this key.
    bool Shows(const Host::Node* n, const std::string& key) const {
        return n && n->image && n->image->sprite && n->image->sprite == game->Art().Get(key);
    }

    std::unique_ptr<Host::UiDriver> driver;
    std::vector<std::string> sounds;
};

}  // namespace Zorvello
