// The market menu: the shop now and the next one with their sale multipliers, the goal's
// progress, what a move keeps and what it resets, and the button that moves the shop once the
// goal is met, after a second tap within three seconds.

#include <algorithm>

#include "game/art.h"
#include "game/purro_game.h"

namespace Zorvello {

const std::array<std::string, 5> PurroGame::ZoneNames{"Callejón", "Patio", "Plaza del mercado",
                                                      "Barrio jardín", "Mansión"};

float PurroGame::MenuMarket(Node* c) {
    const GameState& s = Model->S;
    // Markets past the fifth look like the fifth.
    const int now = std::min(4, s.market);
    const int next = std::min(4, s.market + 1);
    const auto shop = [](int m) { return "shops/market-" + std::to_string(m); };

    Pc(c, shop(now), 30, 40, 320, 340);
    Pc(c, "ui16/shop-plate", 88, 385, 240, 56);
    Tx(c, ZoneNames[static_cast<std::size_t>(now)], 104, 391, 208, 44, 34, Ink);
    Pc(c, "ui16/big-arrow", 345, 185, 82, 58);
    Node* glow = Pc(c, "", 390, -10, 440, 440);
    glow->name = "Glow";
    glow->image->sprite = CircleSprite();
    glow->image->color = {1, 0.92f, 0.55f, 0.38f};
    Pc(c, shop(next), 430, 8, 400, 392);
    Pc(c, "ui16/shop-plate", 510, 385, 240, 56);
    Tx(c, ZoneNames[static_cast<std::size_t>(next)], 526, 391, 208, 44, 34, Ink);

    const double multiplier = Model->MarketMultiplier();
    Tx(c, "×" + Number(multiplier), 110, 470, 250, 140, 140, Ink);
    Pc(c, "ui16/big-arrow", 355, 510, 92, 62);
    Tx(c, "×" + Number(multiplier * 4), 455, 445, 300, 190, 180, Mustard, Align::MiddleCenter,
       true);

    Pc(c, "ui16/progress-track", 35, 622, 773, 98);
    Node* fill = Pc(c, "ui16/progress-fill", 58, 636, 726, 70);
    Pc(c, "ui/fish", 72, 634, 74, 74);
    Node* progress = Tx(c, "", 150, 632, 630, 78, 52, White, Align::MiddleCenter, true);

    Pc(c, "ui16/keep-panel", 33, 742, 775, 150, 30);
    // The caption ends short of the first tile, which would hide its last letters.
    Tx(c, "Te quedas con", 55, 745, 238, 70, 40, DeepTeal, Align::MiddleLeft);
    Pc(c, "ui16/tile", 298, 755, 150, 125, 20);
    Pc(c, "ui16/album", 316, 766, 114, 100);
    Pc(c, "ui16/tile", 470, 755, 150, 125, 20);
    Pc(c, "ui/gem", 505, 764, 80, 64);
    Tx(c, Number(s.gems), 482, 826, 126, 44, 34, Ink);
    Pc(c, "ui16/tile", 642, 755, 150, 125, 20);
    Pc(c, "ui16/hanger", 662, 766, 110, 100);

    Pc(c, "ui16/reset-panel", 33, 902, 775, 185, 30);
    Tx(c, "Se reinicia", 55, 904, 300, 52, 40, Brick, Align::MiddleLeft);
    static const std::array<const char*, 4> Reset{"ui/fish", "ui16/box-icon", "ui16/cat-face",
                                                  "ui16/nav-tools"};
    for (int i = 0; i < 4; ++i) {
        const float u = 57 + 188 * static_cast<float>(i);
        Pc(c, "ui16/tile", u, 962, 163, 116, 20);
        Pc(c, Reset[static_cast<std::size_t>(i)], u + 30, 972, 102, 96);
        Pc(c, "ui16/reset-badge", u + 114, 950, 54, 54);
    }

    Node* remaining = Tx(c, "", 0, 1092, 841, 56, 38, Ink);
    Btn move = Button16(
        c, "ui16/btn-grey", 40, 1150, 760, 110, "Mudar mercado",
        [this] {
            if (Model->S.sold < Model->Target()) return;
            if (!Confirm("market")) return;
            // A refused move leaves the question armed until its window ends.
            if (!Model->ChangeMarket()) return;
            // The coins in the air belong to the market just left.
            flights.clear();
            WriteSave();
            if (backdrop) backdrop->image->sprite = PurroArt::Get(Zone());
            Open("");
        },
        false, 54);
    Pc(move.bg, "ui16/reset-badge", 22, 15, 80, 80);
    // The label keeps clear of the badge on both sides, so the longer question stays centred.
    Place(move.label, 110, 0, 540, 110);

    live.push_back([this, fill, progress, remaining, move] {
        const GameState& st = Model->S;
        const double target = Model->Target();
        const double frac = std::min(1.0, st.sold / target);
        // A pending wheel result must be claimed first.
        const bool ready = st.sold >= target && st.wheelReward < 0;
        fill->active = static_cast<float>(frac) > 0;
        fill->size = {k * std::max(70.0f, static_cast<float>(frac) * 726), k * 70};
        progress->text->value = Number(st.sold) + " / " + Number(target);
        remaining->text->value =
            ready ? "¡Meta cumplida!" : "Faltan " + Number(std::max(0.0, target - st.sold));

        SetPiece(move.bg, ready ? "ui16/btn-terracotta" : "ui16/btn-grey", 110);
        move.press->interactable = ready;
        move.label->text->color = ready ? White : Color{0.35f, 0.30f, 0.27f, 1};
        move.label->text->outline = ready;
        const bool asking = pendingConfirm == "market" && realTime < confirmUntil;
        move.label->text->value = asking ? "¿Seguro? Toca otra vez" : "Mudar mercado";
    });
    return 1290;
}

}  // namespace Zorvello
