// The HUD: the fish and gem pills, the settings button and the market's goal bar with its
// multiplier. It stays over the veil while a menu is open, and refreshes by polling the model.

#include <algorithm>

#include "game/purro_game.h"

namespace Zorvello {

void PurroGame::UpdateHud() {
    for (const auto& action : hudLive) action();
    // An action may replace the menu's list (by rebuilding the menu): walk a copy.
    const std::vector<std::function<void()>> snapshot = live;
    for (const auto& action : snapshot) action();
    ApplyFits();
}

void PurroGame::BuildHud() {
    const auto open = [this](const char* name) { return [this, name] { Open(name); }; };

    Node* fishPill = Pc(hud, "ui16/pill", 38, 12, 334, 88);
    Pc(fishPill, "ui/fish", 16, 4, 80, 80);
    fishText = Tx(fishPill, "0", 107, 0, 215, 88, 58, Ink, Align::MiddleLeft);
    Tap(fishPill, open("market"));

    Node* gemPill = Pc(hud, "ui16/pill", 387, 12, 318, 88);
    Pc(gemPill, "ui/gem", 16, 6, 78, 76);
    gemText = Tx(gemPill, "0", 113, 0, 128, 88, 58, Ink, Align::MiddleLeft);
    Tap(gemPill, open("outfits"));
    Tap(Pc(gemPill, "ui16/plus", 245, 18, 54, 54), open("outfits"));

    Tap(Pc(hud, "ui16/settings", 718, 12, 88, 88), open("settings"));

    Node* bar = Pc(hud, "ui16/bar-track", 35, 115, 773, 70);
    Tap(bar, open("market"));
    Node* fill = Pc(bar, "ui16/bar-fill", 112, 17, 560, 36);
    Pc(bar, "ui16/bar-shop", 22, 2, 74, 64);
    Node* goal = Tx(bar, "", 105, 0, 575, 70, 38, White, Align::MiddleCenter, true);
    Pc(bar, "ui16/badge-mult", 682, 3, 88, 64);
    Node* mult = Tx(bar, "", 682, 3, 88, 64, 44, Ink);

    hudLive.push_back([this, fill, goal, mult] {
        if (!Model) return;
        const GameState& s = Model->S;
        // The balances as shown while coins fly to them.
        fishText->text->value = Number(DisplayBalance(false));
        gemText->text->value = Number(DisplayBalance(true));
        const double target = Model->Target();
        const double frac = std::min(1.0, s.sold / target);
        fill->active = static_cast<float>(frac) > 0;
        // A started goal never shows a fill narrower than it is high.
        fill->size.x = k * std::max(36.0f, static_cast<float>(frac) * 560);
        goal->text->value = Number(s.sold) + " / " + Number(target);
        mult->text->value = "×" + Number(Model->MarketMultiplier());
    });
}

}  // namespace Zorvello
