#pragma once

// What a screen is given and what it may ask of the controller. A screen builds its nodes with
// the kit, reads the model and calls the model's operations; anything that reaches past itself
// (opening another menu, saving, a sound, the second tap of a question) goes through ScreenHost.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/model.h"
#include "presentation/kit.h"

namespace Zorvello {

class PurroAds;

// The controller as the screens see it (PurroGame implements it).
class ScreenHost {
public:
    // Opens, switches, rebuilds ("" closes) a menu by its name in the menu table.
    virtual void Open(const std::string& name) = 0;
    // The open menu's name; empty while none is open.
    virtual const std::string& OpenMenu() const = 0;
    // Writes the save now.
    virtual void Save() = 0;
    // Runs every screen's refresh at once (a held button's purchases show as they happen).
    virtual void RefreshNow() = 0;
    // Builds the open menu again where it stands, its scroll kept: for a menu whose cards change
    // shape (a class opens, a lock goes).
    virtual void Rebuild() = 0;
    // A tap of a confirming button: true when it confirms `action`, else it asks (and false).
    virtual bool Confirm(const std::string& action) = 0;
    // The question for `action` is still waiting for its second tap.
    virtual bool Asking(const std::string& action) const = 0;
    // Plays a sound at `scale` of its volume.
    virtual void Play(std::string_view sound, float scale = 1) = 0;
    // The short vibration of an accepted tap, when the player allows it.
    virtual void Buzz() = 0;
    // Lets go of the cat atlases nobody wears.
    virtual void ReleaseCostumes() = 0;
    // The market has just moved: what the old alley showed is dropped.
    virtual void MarketMoved() = 0;
    // The rewarded videos; null before the game is built.
    virtual PurroAds* Ads() = 0;

protected:
    ~ScreenHost() = default;
};

// What every screen is built with.
struct ScreenContext {
    Kit& kit;
    PurroModel& model;
    ScreenHost& host;
};

// What a screen and a menu keep of their context: the kit they build with, the model they read
// and change, and the controller. Neither is copied: their nodes and actions point back at them.
class ScreenParts {
protected:
    explicit ScreenParts(const ScreenContext& context)
        : kit(context.kit), model(context.model), host(context.host) {}
    ~ScreenParts() = default;
    ScreenParts(const ScreenParts&) = delete;
    ScreenParts& operator=(const ScreenParts&) = delete;

    Kit& kit;
    PurroModel& model;
    ScreenHost& host;
};

// One of the fixed screens over the alley (the navigation bar, ...): built into its layer each
// time the layout is built, refreshed with the HUD.
class Screen : protected ScreenParts {
public:
    using Node = Host::Node;
    using Align = Host::Align;

    explicit Screen(const ScreenContext& context) : ScreenParts(context) {}
    virtual ~Screen() = default;

    // Builds the screen into `parent`, which the layout has just made.
    virtual void Build(Node* parent) = 0;
    // Brings what it shows in line with the model.
    virtual void Refresh() {}
    // Once per frame.
    virtual void Animate() {}
};

// One menu of the sheet. The game keeps one object per menu for the whole run, so what a menu
// remembers (the album's page, the outfits' class, the wheel's spin) outlives its nodes.
class Menu : protected ScreenParts {
public:
    using Node = Host::Node;
    using Align = Host::Align;
    using Color = Host::Color;

    explicit Menu(const ScreenContext& context) : ScreenParts(context) {}
    virtual ~Menu() = default;

    // Builds the menu into the content rectangle `c` (`argument` is what follows the colon of
    // the menu's name, as in "item:<id>") and returns the content's height in layout units.
    virtual float Build(Node* c, const std::string& argument) = 0;
    // Brings the built menu in line with the model.
    void Refresh() {
        // An action may rebuild the menu, which replaces the list: walk a copy.
        const std::vector<std::function<void()>> actions = refresh_;
        for (const auto& action : actions) action();
    }
    // Once per frame while the menu is open.
    virtual void Animate() {}
    // The sheet is about to close the menu or build another; its nodes go with the sheet's.
    virtual void Close() { refresh_.clear(); }
    std::size_t RefreshCount() const { return refresh_.size(); }

protected:
    void OnRefresh(std::function<void()> action) { refresh_.push_back(std::move(action)); }

private:
    std::vector<std::function<void()>> refresh_;
};

}  // namespace Zorvello
