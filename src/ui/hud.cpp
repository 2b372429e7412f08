#include "ui/hud.h"

#include <algorithm>
#include <utility>

#include "host/ui/canvas.h"
#include "presentation/format.h"

namespace Zorvello {

Hud::Hud(const ScreenContext& context, Host::Canvas& canvas, Balance balance)
    : Screen(context), canvas_(canvas), balance_(std::move(balance)), chips_(context) {}

// The multiplier's badge keeps its right end and grows to the left, over the goal text's spare
// room, so a long multiplier ("×1.024") stays legible inside the rounded ends instead of
// shrinking into the outline.
void Hud::FitBadge() {
    constexpr float Right = 770, Least = 88, End = 22, Legible = 0.8f, Most = 300;
    const float natural = canvas_.PreferredSize(*mult_->text, 0).x / kit.Scale();
    const float w = std::clamp(natural * Legible + 2 * End, Least, Most);
    badge_->position.x = kit.Scale() * (Right - w);
    badge_->size.x = kit.Scale() * w;
    kit.Place(mult_, Right - w + End, 3, w - 2 * End, 64);
    kit.Place(goal_, 105, 0, std::min(575.0f, Right - w - 107), 70);
}

void Hud::Build(Node* parent) {
    const auto open = [this](const char* name) { return [this, name] { host.Open(name); }; };

    Node* fishPill = kit.Piece(parent, "ui16/pill", 38, 12, 334, 88);
    fishPill->name = "Fish pill";
    kit.Piece(fishPill, "ui/fish", 16, 4, 80, 80);
    fishText_ = kit.Text(fishPill, "0", 107, 0, 215, 88, 58, Palette::Ink, Align::MiddleLeft);
    kit.Tap(fishPill, open("market"));

    Node* gemPill = kit.Piece(parent, "ui16/pill", 387, 12, 318, 88);
    gemPill->name = "Gem pill";
    kit.Piece(gemPill, "ui/gem", 16, 6, 78, 76);
    gemText_ = kit.Text(gemPill, "0", 113, 0, 128, 88, 58, Palette::Ink, Align::MiddleLeft);
    kit.Tap(gemPill, open("outfits"));
    Node* plus = kit.Piece(gemPill, "ui16/plus", 245, 18, 54, 54);
    plus->name = "Gem plus";
    kit.Tap(plus, open("outfits"));

    Node* settings = kit.Piece(parent, "ui16/settings", 718, 12, 88, 88);
    settings->name = "Settings";
    kit.Tap(settings, open("settings"));

    Node* bar = kit.Piece(parent, "ui16/bar-track", 35, 115, 773, 70);
    bar->name = "Goal bar";
    kit.Tap(bar, open("market"));
    fill_ = kit.Piece(bar, "ui16/bar-fill", 112, 17, 560, 36);
    fill_->name = "Goal fill";
    kit.Piece(bar, "ui16/bar-shop", 22, 2, 74, 64);
    goal_ = kit.Text(bar, "", 105, 0, 575, 70, 38, Palette::White, Align::MiddleCenter, true);
    goal_->name = "Goal";
    badge_ = kit.Piece(bar, "ui16/badge-mult", 682, 3, 88, 64);
    mult_ = kit.Text(bar, "", 682, 3, 88, 64, 44, Palette::Ink);
    mult_->name = "Multiplier";
}

void Hud::Refresh() {
    const GameState& s = model.S;
    if (patio_) {
        const int n = model.ActiveRivals();
        banner_->active = model.AllHiding();
        rivalDot_->active = n > 0;
        rivals_->text->value = std::to_string(n);
        // A spin result waiting to be taken keeps the countdown up.
        wheelIn_->text->value =
            s.wheelReward < 0 && s.time >= s.wheelAt ? "GRATIS" : Format::Short(s.wheelAt - s.time);
        patio_->active = host.OpenMenu().empty();
    }
    if (!fishText_) return;
    // The balances as shown while coins fly to them.
    fishText_->text->value = Format::Number(balance_(false));
    gemText_->text->value = Format::Number(balance_(true));
    const double target = model.Target();
    const double frac = std::min(1.0, s.sold / target);
    fill_->active = static_cast<float>(frac) > 0;
    // A started goal never shows a fill narrower than it is high.
    fill_->size.x = kit.Scale() * std::max(36.0f, static_cast<float>(frac) * 560);
    goal_->text->value = Format::Number(s.sold) + " / " + Format::Number(target);
    const std::string multiplier = "×" + Format::Number(model.MarketMultiplier());
    if (mult_->text->value != multiplier) {
        mult_->text->value = multiplier;
        FitBadge();
    }
}

}  // namespace Zorvello
