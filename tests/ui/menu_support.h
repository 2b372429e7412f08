// A started game for the menu tests: a pointer driver on its canvas, a rewarded-video provider
// the test plays by hand, helpers to build a menu into a bare content rectangle or open it in the
// sheet, and to find a menu's nodes by their names (what the player taps and the cards of one
// item are named by role, as ui/menus.h says; the other pieces keep their sprite keys' names).
#pragma once

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game_support.h"
#include "host/ui/driver.h"
#include "model/save_document.h"
#include "presentation/art.h"
#include "support/menu_rows.h"
#include "support/test_videos.h"

namespace Zorvello {

class MenuTest : public GameTest {
protected:
    using Node = Host::Node;

    void SetUp() override {
        Start();
        driver = std::make_unique<Host::UiDriver>(*game->Canvas());
        Frame(0.016f);
    }

    GameState& S() { return game->Model()->S; }
    float k() const { return game->Widgets().Scale(); }

    // No videos offered, as with a config that has them off.
    void NoVideos() { game->Ads()->Config.enabled = false; }
    // Offers videos; `ready` lists the placements whose video is loaded.
    void Videos(std::vector<std::string> ready = {"wheel", "boost", "truce", "guard"}) {
        game->Ads()->Config.enabled = true;
        videos = std::make_shared<TestVideos>();
        videos->readyFor = std::move(ready);
        game->Ads()->Attach(videos);
    }

    // Builds a menu into a fresh content rectangle over the whole screen, at the top-left of the
    // canvas, and runs its refresh actions once, as the sheet does.
    // `menu` is a name as Open takes it ("item:<id>").
    float Build(const std::string& menu, float scrolled = 0) {
        if (panel) panel->Destroy();
        game->MenuSheet().CloseMenus();
        panel = Kit::Rect("Menu content", game->Root(), 0, -scrolled, 390, 0);
        const std::size_t colon = menu.find(':');
        height = game->MenuSheet().MenuFor(menu).Build(
            panel, colon == std::string::npos ? "" : menu.substr(colon + 1));
        panel->size.y = std::max(60.0f, height * k());
        game->RefreshNow();
        game->Canvas()->LayOut();
        return height;
    }
    // Opens the menu in the sheet; its content is then the sheet's content rectangle.
    void Open(const std::string& name) {
        game->Open(name);
        panel = MenuContent();
        game->Canvas()->LayOut();
    }
    void Refresh() { game->RefreshNow(); }

    // A tap at the node's centre through the canvas's hit-testing.
    void TapOn(const Node* node) {
        ASSERT_NE(node, nullptr);
        driver->Tap(*node);
    }

    // The direct children of `parent` with this name, in order.
    static std::vector<Node*> Kids(const Node* parent, const std::string& name) {
        std::vector<Node*> found;
        if (!parent) return found;
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            if (parent->Child(i)->name == name) found.push_back(parent->Child(i));
        }
        return found;
    }
    static Node* Kid(const Node* parent, const std::string& name, std::size_t nth = 0) {
        std::vector<Node*> found = Kids(parent, name);
        return nth < found.size() ? found[nth] : nullptr;
    }
    static std::string TextOf(const Node* n) { return n && n->text ? n->text->value : "<none>"; }
    // The texts directly under `parent` that have no name of their own, in order.
    static std::vector<std::string> Texts(const Node* parent) {
        std::vector<std::string> found;
        for (const Node* t : Kids(parent, "Text")) found.push_back(t->text->value);
        return found;
    }
    // A node's rectangle in layout units, relative to its parent's top-left corner.
    Host::RectF Layout(const Node* n) const {
        const Host::Vec2 topLeft =
            n->position - Host::Vec2{n->size.x * n->pivot.x, n->size.y * n->pivot.y};
        return {topLeft.x / k(), topLeft.y / k(), n->size.x / k(), n->size.y / k()};
    }
    // A row of the menu for RowsFollowAndFit: a node right under the content, named for messages.
    MenuRow Row(const Node* n, std::string name) const {
        if (!n) return {std::move(name) + " (missing)", 0, 0};
        const Host::RectF box = Layout(n);
        return {std::move(name), box.y, box.h};
    }
    // The node shows the sprite of this key.
    bool Shows(const Node* n, const std::string& key) const {
        return n && n->image && n->image->sprite && n->image->sprite == game->Art().Get(key);
    }
    static bool Shown(const Node* n) { return n && n->ActiveInTree(); }

    GameState SavedState() const {
        std::ifstream in(SavePath());
        std::stringstream text;
        text << in.rdbuf();
        ParsedSave parsed = ParseSaveDocument(text.str());
        EXPECT_TRUE(parsed.state) << SavePath() << ": " << parsed.error;
        return parsed.state ? *parsed.state : GameState{};
    }

    std::unique_ptr<Host::UiDriver> driver;
    std::shared_ptr<TestVideos> videos;
    Node* panel = nullptr;
    float height = 0;
};

}  // namespace Zorvello
