// The market menu: the shop now and the next one with their sale multipliers, the goal's
// progress, what a move keeps and what it resets, and the button that moves the shop once the
// goal is met, after a second tap within three seconds.

#include <algorithm>

#include "model/queries.h"
#include "presentation/art.h"
#include "presentation/format.h"
#include "presentation/screen.h"
#include "ui/menus.h"

namespace Zorvello {
namespace {

class MarketMenu final : public Menu {
public:
    using Menu::Menu;
    float Build(Node* c, const std::string& argument) override;
};

const std::array<std::string, 5> ZoneNames{"Callejón", "Patio", "Plaza del mercado",
                                           "Barrio jardín", "Mansión"};

}  // namespace

float MarketMenu::Build(Node* c, const std::string&) {
    const GameState& s = model.S;
    // Markets past the fifth look like the fifth.
    const int now = std::min(4, s.market);
    const int next = std::min(4, s.market + 1);
    const auto shop = [](int m) { return "shops/market-" + std::to_string(m); };

    kit.Piece(c, shop(now), 30, 40, 320, 340)->name = "Shop now";
    kit.Piece(c, "ui16/shop-plate", 88, 385, 240, 56);
    kit.Text(c, ZoneNames[static_cast<std::size_t>(now)], 104, 391, 208, 44, 34, Palette::Ink)
        ->name = "Zone now";
    kit.Piece(c, "ui16/big-arrow", 345, 185, 82, 58);
    Node* glow = kit.Piece(c, "", 390, -10, 440, 440);
    glow->name = "Glow";
    glow->image->sprite = kit.Art().Circle();
    glow->image->color = {1, 0.92f, 0.55f, 0.38f};
    kit.Piece(c, shop(next), 430, 8, 400, 392)->name = "Shop next";
    kit.Piece(c, "ui16/shop-plate", 510, 385, 240, 56);
    kit.Text(c, ZoneNames[static_cast<std::size_t>(next)], 526, 391, 208, 44, 34, Palette::Ink)
        ->name = "Zone next";

    // Kept clear of the arrow after it.
    kit.Text(c, "×" + Format::Number(model.MarketMultiplier()), 100, 470, 240, 140, 140,
             Palette::Ink)
        ->name = "Multiplier now";
    kit.Piece(c, "ui16/big-arrow", 355, 510, 92, 62);
    kit.Text(c, "×" + Format::Number(NextMarketMultiplier(model)), 455, 445, 300, 190, 180,
             Palette::Mustard, Align::MiddleCenter, true)
        ->name = "Multiplier next";

    kit.Piece(c, "ui16/progress-track", 35, 622, 773, 98);
    Node* fill = kit.Piece(c, "ui16/progress-fill", 58, 636, 726, 70);
    kit.Piece(c, "ui/fish", 72, 634, 74, 74);
    Node* progress =
        kit.Text(c, "", 150, 632, 630, 78, 52, Palette::White, Align::MiddleCenter, true);
    progress->name = "Progress";

    kit.Piece(c, "ui16/keep-panel", 33, 742, 775, 150, 30);
    // The caption ends short of the first tile, which would hide its last letters.
    kit.Text(c, "Te quedas con", 55, 745, 238, 70, 40, Palette::DeepTeal, Align::MiddleLeft);
    kit.Piece(c, "ui16/tile", 298, 755, 150, 125, 20);
    kit.Piece(c, "ui16/album", 316, 766, 114, 100);
    kit.Piece(c, "ui16/tile", 470, 755, 150, 125, 20);
    kit.Piece(c, "ui/gem", 505, 764, 80, 64);
    kit.Text(c, Format::Number(s.gems), 482, 826, 126, 44, 34, Palette::Ink)->name = "Gems kept";
    kit.Piece(c, "ui16/tile", 642, 755, 150, 125, 20);
    kit.Piece(c, "ui16/hanger", 662, 766, 110, 100);

    kit.Piece(c, "ui16/reset-panel", 33, 902, 775, 185, 30);
    kit.Text(c, "Se reinicia", 55, 904, 300, 52, 40, Palette::Brick, Align::MiddleLeft);
    static const std::array<const char*, 4> Reset{"ui/fish", "ui16/box-icon", "ui16/cat-face",
                                                  "ui16/nav-tools"};
    for (int i = 0; i < 4; ++i) {
        const float u = 57 + 188 * static_cast<float>(i);
        kit.Piece(c, "ui16/tile", u, 962, 163, 116, 20);
        kit.Piece(c, Reset[static_cast<std::size_t>(i)], u + 30, 972, 102, 96);
        kit.Piece(c, "ui16/reset-badge", u + 114, 950, 54, 54);
    }

    Node* remaining = kit.Text(c, "", 0, 1092, 841, 56, 38, Palette::Ink);
    remaining->name = "Remaining";
    Kit::ButtonParts move = kit.Button(
        c, "ui16/btn-grey", 40, 1150, 760, 110, "Mudar mercado",
        [this] {
            if (!CanChangeMarket(model)) return;
            if (!host.Confirm("market")) return;
            // A refused move leaves the question armed until its window ends.
            if (!model.ChangeMarket()) return;
            host.MarketMoved();
            host.Save();
            host.Open("");
        },
        false, 54);
    move.bg->name = "Move market";
    kit.Piece(move.bg, "ui16/reset-badge", 22, 15, 80, 80);
    // The label keeps clear of the badge on both sides, so the longer question stays centred.
    kit.Place(move.label, 110, 0, 540, 110);

    OnRefresh([this, fill, progress, remaining, move] {
        const GameState& st = model.S;
        const double target = model.Target();
        const double frac = std::min(1.0, st.sold / target);
        // A pending wheel result must be claimed first.
        const bool ready = CanChangeMarket(model);
        fill->active = static_cast<float>(frac) > 0;
        fill->size = {kit.Scale() * std::max(70.0f, static_cast<float>(frac) * 726),
                      kit.Scale() * 70};
        progress->text->value = Format::Number(st.sold) + " / " + Format::Number(target);
        remaining->text->value =
            ready ? "¡Meta cumplida!" : "Faltan " + Format::Number(std::max(0.0, target - st.sold));

        kit.SetPiece(move.bg, ready ? "ui16/btn-terracotta" : "ui16/btn-grey", 110);
        move.press->interactable = ready;
        move.label->text->color = ready ? Palette::White : Color{0.35f, 0.30f, 0.27f, 1};
        move.label->text->outline = ready;
        const bool asking = host.Asking("market");
        move.label->text->value = asking ? "¿Seguro? Toca otra vez" : "Mudar mercado";
    });
    return 1290;
}

std::unique_ptr<Menu> MakeMarketMenu(const ScreenContext& context) {
    return std::make_unique<MarketMenu>(context);
}

}  // namespace Zorvello
