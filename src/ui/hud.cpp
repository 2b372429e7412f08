// The HUD: the fish and gem pills, the settings button and the market's goal bar with its
// multiplier. It stays over the veil while a menu is open, and refreshes by polling the model.

#include <algorithm>

#include "game/format.h"
#include "game/purro_game.h"
#include "ui/nav_bar.h"

namespace Zorvello {

void PurroGame::UpdateHud() {
    for (const auto& action : hudLive) action();
    if (nav_) nav_->Refresh();
    for (auto& [name, m] : menus_) m->Refresh();
    kit.ApplyFits();
}

// The multiplier's badge keeps its right end and grows to the left, over the goal text's spare
// room, so a long multiplier ("×1.024") stays legible inside the rounded ends instead of
// shrinking into the outline.
void PurroGame::FitBadge(Node* badge, Node* goal, Node* mult) {
    constexpr float Right = 770, Least = 88, End = 22, Legible = 0.8f, Most = 300;
    const float natural = canvas->PreferredSize(*mult->text, 0).x / kit.Scale();
    const float w = std::clamp(natural * Legible + 2 * End, Least, Most);
    badge->position.x = kit.Scale() * (Right - w);
    badge->size.x = kit.Scale() * w;
    kit.Place(mult, Right - w + End, 3, w - 2 * End, 64);
    kit.Place(goal, 105, 0, std::min(575.0f, Right - w - 107), 70);
}

void PurroGame::BuildHud() {
    const auto open = [this](const char* name) { return [this, name] { Open(name); }; };

    Node* fishPill = kit.Piece(hud, "ui16/pill", 38, 12, 334, 88);
    kit.Piece(fishPill, "ui/fish", 16, 4, 80, 80);
    fishText = kit.Text(fishPill, "0", 107, 0, 215, 88, 58, Palette::Ink, Align::MiddleLeft);
    kit.Tap(fishPill, open("market"));

    Node* gemPill = kit.Piece(hud, "ui16/pill", 387, 12, 318, 88);
    kit.Piece(gemPill, "ui/gem", 16, 6, 78, 76);
    gemText = kit.Text(gemPill, "0", 113, 0, 128, 88, 58, Palette::Ink, Align::MiddleLeft);
    kit.Tap(gemPill, open("outfits"));
    kit.Tap(kit.Piece(gemPill, "ui16/plus", 245, 18, 54, 54), open("outfits"));

    kit.Tap(kit.Piece(hud, "ui16/settings", 718, 12, 88, 88), open("settings"));

    Node* bar = kit.Piece(hud, "ui16/bar-track", 35, 115, 773, 70);
    kit.Tap(bar, open("market"));
    Node* fill = kit.Piece(bar, "ui16/bar-fill", 112, 17, 560, 36);
    kit.Piece(bar, "ui16/bar-shop", 22, 2, 74, 64);
    Node* goal = kit.Text(bar, "", 105, 0, 575, 70, 38, Palette::White, Align::MiddleCenter, true);
    Node* badge = kit.Piece(bar, "ui16/badge-mult", 682, 3, 88, 64);
    Node* mult = kit.Text(bar, "", 682, 3, 88, 64, 44, Palette::Ink);

    hudLive.push_back([this, fill, goal, badge, mult] {
        if (!Model) return;
        const GameState& s = Model->S;
        // The balances as shown while coins fly to them.
        fishText->text->value = Format::Number(DisplayBalance(false));
        gemText->text->value = Format::Number(DisplayBalance(true));
        const double target = Model->Target();
        const double frac = std::min(1.0, s.sold / target);
        fill->active = static_cast<float>(frac) > 0;
        // A started goal never shows a fill narrower than it is high.
        fill->size.x = kit.Scale() * std::max(36.0f, static_cast<float>(frac) * 560);
        goal->text->value = Format::Number(s.sold) + " / " + Format::Number(target);
        const std::string multiplier = "×" + Format::Number(Model->MarketMultiplier());
        if (mult->text->value != multiplier) {
            mult->text->value = multiplier;
            FitBadge(badge, goal, mult);
        }
    });
}

}  // namespace Zorvello
