// The screen's refresh lists, and the places where the HUD, the navigation and the menus hang
// their work on the frame. Until those are drawn, the frame calls them as they stand here: no
// HUD, and a menu sheet that only opens empty and closes.

#include "game/purro_game.h"

namespace Zorvello {

void PurroGame::UpdateHud() {
    for (const auto& action : hudLive) action();
    // An action may replace the menu's list (by rebuilding the menu): walk a copy.
    const std::vector<std::function<void()>> snapshot = live;
    for (const auto& action : snapshot) action();
    ApplyFits();
}

void PurroGame::Open(const std::string& name) {
    // Opening or closing the sheet sounds; switching between menus does not.
    if (Audio && name.empty() != menu.empty())
        Audio->Play(name.empty() ? "menu_close" : "menu_open");
    menu = name;
    live.clear();
    if (sheet) Clear(sheet);
    if (sheet) sheet->active = !name.empty();
    if (veil) veil->active = !name.empty();
    UpdateHud();
}

void PurroGame::BuildPatioUi() {}
void PurroGame::BuildHud() {}
void PurroGame::BuildNav() {}
void PurroGame::AnimateUi() {}

}  // namespace Zorvello
