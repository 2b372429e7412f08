#pragma once

// The menu sheet: the one place that opens, switches, rebuilds and closes a menu. Every open
// builds the sheet from scratch: its panel, drag strip ("Sheet drag"), title ("Sheet title"),
// close button ("Sheet close") and the scrolling content ("Menu content") that the menu fills.
// It owns one object per menu of the table, made the first time it is opened and kept for the
// run, so what a menu remembers outlives its nodes. The second tap that confirms a question is
// asked here too: it belongs to the open menu and goes with it.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "presentation/screen.h"

namespace Zorvello {
namespace Host {
class Canvas;
}

class Sheet {
public:
    using Node = Host::Node;
    // The frame's real clock: the slide and the question's window run on it, not on game time.
    using Clock = std::function<double()>;

    Sheet(const ScreenContext& context, Host::Canvas& canvas, Clock clock);
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    // Takes the layers the layout has just made: the sheet's own and the veil under the HUD,
    // whose tap closes the menu; a menu's list ends above `navTop`, the navigation bar's top
    // (canvas units). Nothing is open on a new layout.
    void Build(Node* layer, Node* veil, float navTop);

    // Opens, switches or rebuilds ("" closes) a menu by its name in the menu table.
    void Open(const std::string& name);
    // Opens a menu with its list scrolled to `offset` (canvas units), as far as the list reaches.
    void OpenAt(const std::string& name, float offset);
    // Builds the open menu again where it stands, its scroll kept.
    void Rebuild();
    // The open menu's name; empty while none is open.
    const std::string& Name() const { return open_; }
    // How far the open menu's list is scrolled (canvas units); 0 while none is open.
    float Offset() const;

    // A tap of a confirming button: true when it confirms `action` (its second tap within three
    // seconds), else it asks, and false.
    bool Confirm(const std::string& action);
    bool Asking(const std::string& action) const;

    // Every built menu's refresh actions.
    void Refresh();
    // Once per frame: the sheet's rise, then each menu's own motion.
    void Animate();

    // The object of a menu by its name in the menu table ("item:<id>" is "item"); a name no menu
    // has gives the help.
    Menu& MenuFor(const std::string& name);
    // The refresh actions every built menu has registered.
    std::size_t MenuRefreshes() const;
    // Every menu built so far lets go of its nodes and refresh actions.
    void CloseMenus();

private:
    ScreenContext context_;
    Kit& kit;
    PurroModel& model;
    ScreenHost& host;
    Host::Canvas& canvas_;
    Clock clock_;
    std::map<std::string, std::unique_ptr<Menu>, std::less<>> menus_;
    Node* layer_ = nullptr;
    Node* veil_ = nullptr;
    Node* content_ = nullptr;
    float navTop_ = 0;
    std::string open_;
    double shownAt_ = -100;
    std::string pendingConfirm_;  // empty: nothing waits for a second tap
    double confirmUntil_ = 0;
};

}  // namespace Zorvello
