// The menu sheet: Open is the one way to open, switch, rebuild or close a menu. Every open builds
// the sheet from scratch: its panel, drag strip, title, close button and the scrolling content
// that the menu's builder fills.

#include <algorithm>

#include "game/purro_game.h"
#include "host/log.h"
#include "host/ui/scroll.h"
#include "ui/menus.h"

namespace Zorvello {

std::string PurroGame::MenuTitle(const std::string& name) {
    return std::string(FindMenu(name).entry->title);
}

Menu& PurroGame::MenuFor(const std::string& name) {
    const MenuEntry& entry = *FindMenu(name).entry;
    auto it = menus_.find(entry.name);
    if (it == menus_.end())
        it = menus_.emplace(std::string(entry.name), entry.make({kit, *Model, *this})).first;
    return *it->second;
}

void PurroGame::CloseMenus() {
    for (auto& [name, m] : menus_) m->Close();
}

std::size_t PurroGame::MenuRefreshes() const {
    std::size_t n = 0;
    for (const auto& [name, m] : menus_) n += m->RefreshCount();
    return n;
}

bool PurroGame::Confirm(const std::string& action) {
    if (pendingConfirm == action && realTime <= confirmUntil) return true;
    pendingConfirm = action;
    confirmUntil = realTime + 3;
    UpdateHud();
    return false;
}

void PurroGame::Rebuild() {
    if (menu.empty() || !content) return;
    OpenAt(std::string(menu), content->position.y);
}

void PurroGame::OpenAt(const std::string& name, float offset) {
    Open(name);
    if (!content) return;
    content->position.y = offset;
    if (Node* viewport = content->Parent()) Host::ClampScroll(*viewport);
    if (canvas) canvas->LayOut();
}

bool PurroGame::Asking(const std::string& action) const {
    return pendingConfirm == action && realTime < confirmUntil;
}

void PurroGame::Open(const std::string& name) {
    // Opening or closing the sheet sounds; switching between menus does not.
    if (Audio && name.empty() != menu.empty())
        Audio->Play(name.empty() ? "menu_close" : "menu_open");
    const bool wasClosed = menu.empty();
    Host::LogInfo(name.empty() ? std::string("PURRO_MENU closed") : "PURRO_MENU open " + name);
    menu = name;
    CloseMenus();
    if (sheet) Kit::Clear(sheet);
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

    const float h = MenuFor(name).Build(content, FindMenu(name).argument);
    content->size.y = std::max(60.0f, h * kit.Scale());
    UpdateHud();
    if (canvas) canvas->LayOut();
    Host::ScrollToTop(*viewport);
}

}  // namespace Zorvello
