// The menu sheet: Open is the one way to open, switch, rebuild or close a menu. Every open builds
// the sheet from scratch: its panel, drag strip, title, close button and the scrolling content
// that the menu's builder fills.

#include <algorithm>

#include "game/purro_game.h"
#include "host/log.h"
#include "host/ui/scroll.h"

namespace Zorvello {

std::string PurroGame::MenuTitle(const std::string& name) {
    static const std::map<std::string, std::string, std::less<>> Titles{
        {"houses", "Casas"},     {"boxes", "Cajas"},   {"upgrades", "Mejoras"},
        {"market", "Mercado"},   {"events", "Barrio"}, {"wheel", "Ruleta diaria"},
        {"settings", "Ajustes"}, {"album", "Álbum"},   {"outfits", "Trajes"},
    };
    if (name.starts_with("item:")) return "Álbum";
    const auto it = Titles.find(name);
    return it != Titles.end() ? it->second : "Cómo jugar";
}

// Every menu by its name; a name no menu has opens the help.
float PurroGame::BuildMenu(const std::string& name, Node* c) {
    if (name == "houses") return MenuHouses(c);
    if (name == "boxes") return MenuBoxes(c);
    if (name == "upgrades") return MenuUpgrades(c);
    if (name == "market") return MenuMarket(c);
    if (name == "events") return MenuEvents(c);
    if (name == "wheel") return MenuWheel(c);
    if (name == "settings") return MenuSettings(c);
    if (name == "album") return MenuAlbum(c);
    if (name.starts_with("item:")) return MenuItem(c, name.substr(5));
    if (name == "outfits") return MenuOutfits(c);
    return MenuHelp(c);
}

bool PurroGame::Confirm(const std::string& action) {
    if (pendingConfirm == action && realTime <= confirmUntil) return true;
    pendingConfirm = action;
    confirmUntil = realTime + 3;
    UpdateHud();
    return false;
}

void PurroGame::Open(const std::string& name) {
    // Opening or closing the sheet sounds; switching between menus does not.
    if (Audio && name.empty() != menu.empty())
        Audio->Play(name.empty() ? "menu_close" : "menu_open");
    const bool wasClosed = menu.empty();
    Host::LogInfo(name.empty() ? std::string("PURRO_MENU closed") : "PURRO_MENU open " + name);
    menu = name;
    live.clear();
    if (sheet) Kit::Clear(sheet);
    wheelDisc = {};
    toast = {};
    pendingConfirm.clear();
    if (sheet) sheet->active = !name.empty();
    if (veil) veil->active = !name.empty();
    if (name.empty() || !sheet) {
        ReleaseCostumes();  // outfits tried on in the menus are let go
        UpdateHud();
        return;
    }
    if (wasClosed) sheetShownAt = realTime;

    Node* panel = kit.Piece(sheet, "ui16/sheet", 5, 250, 831, kit.Height() / kit.Scale() - 230, 45);
    panel->raycast = true;  // a tap on the panel stays off the veil
    Node* strip = kit.Box(panel, "Drag", 0, 0, 831, 105);
    strip->GetImage().color = {0, 0, 0, 0};
    strip->raycast = true;
    Kit::SheetDrag::Attach(*strip, *sheet, [this] { Open(""); });
    kit.Piece(panel, "ui16/sheet-handle", 373, 12, 85, 18);
    const bool houses = name == "houses";
    if (houses) kit.Piece(panel, "ui16/bar-shop", 42, 30, 84, 70);
    kit.Text(panel, MenuTitle(name), houses ? 140 : 37, 20, 560, 90, 82, Palette::Ink,
             Align::MiddleLeft);
    kit.Tap(kit.Piece(panel, "ui16/close", 732, 20, 78, 78), [this] { Open(""); });

    const float top = 355 * kit.Scale();
    Node* viewport =
        Kit::Rect("Scroll viewport", sheet, 0, top, kit.Width(), NavTop() - 6 * kit.Scale() - top);
    viewport->GetImage().color = {1, 1, 1, 0.01f};  // drags anywhere in it scroll
    viewport->raycast = true;
    content = Kit::Rect("Menu content", viewport, 0, 0, kit.Width(), 0);
    Host::MakeScrollView(*viewport, *content, 20);

    const float h = BuildMenu(name, content);
    content->size.y = std::max(60.0f, h * kit.Scale());
    UpdateHud();
    if (canvas) canvas->LayOut();
    Host::ScrollToTop(*viewport);
}

}  // namespace Zorvello
