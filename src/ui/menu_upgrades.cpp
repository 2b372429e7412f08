// The upgrades menu: one card per track the current market has opened (icon, title, level pips,
// the effect now and after the next level, a buy button that repeats while held), then one locked
// card for the first track still closed, saying in which market it opens.

#include <algorithm>

#include "game/format.h"
#include "game/purro_game.h"

namespace Zorvello {

const std::array<std::string, UpgradeTracks> PurroGame::UpTitles{
    "Velocidad", "Valor de chatarra", "Bolsa",        "Suministro automático", "Reproducción",
    "Garras",    "Cajas dobles",      "Bonos largos", "Golpe crítico"};
const std::array<std::string, UpgradeTracks> PurroGame::UpIcons{"up-speed",  "up-value", "up-bag",
                                                                "up-supply", "up-repro", "up-claws",
                                                                "up-twin",   "up-long",  "up-crit"};

namespace {

// The automatic supply interval in seconds at upgrade level x.
float Gap(int x) {
    return 4.0f / (0.15f * static_cast<float>(x) + 1.0f);
}

std::string Percent(int v) {
    return std::to_string(v) + "%";
}

// The display fonts carry Latin letters only; the arrow comes from the default font when the
// face lacks it.
Host::FontPtr WithArrow(const Host::FontPtr& face, const Host::FontPtr& fallback) {
    return face && face->HasGlyph(U'\u2192') ? face : fallback;
}

}  // namespace

std::pair<std::string, std::string> PurroGame::UpEffect(int i, int l) {
    const int a = l + 1;
    switch (i) {
        case 0:
            return {Format::Dec(1 + 0.1 * l, "0.0") + "×", Format::Dec(1 + 0.1 * a, "0.0") + "×"};
        case 1:
            return {"+" + Percent(10 * l), "+" + Percent(10 * l + 10)};
        case 2:
            return {std::to_string(l + 1), std::to_string(l + 2)};
        case 3:
            return {Format::Dec(Gap(l), "0.0") + " s", Format::Dec(Gap(a), "0.0") + " s"};
        case 4:
            return {Percent(std::min(50, 2 * l)), Percent(std::min(50, 2 * l + 2))};
        case 5:
            return {"+" + Percent(25 * l), "+" + Percent(25 * l + 25)};
        case 6:
            return {Percent(5 * l), Percent(5 * l + 5)};
        case 7:
            return {"+" + Percent(20 * l), "+" + Percent(20 * l + 20)};
        default:
            return {Percent(2 * l), Percent(2 * l + 2)};
    }
}

float PurroGame::MenuUpgrades(Node* c) {
    float y = 23;
    for (int n = 0; n < static_cast<int>(PurroModel::UpgradePrices.size()); ++n) {
        const auto un = static_cast<std::size_t>(n);
        if (!Model->UpgradeOpen(n)) {
            // Only the next track to open is shown, locked; later ones stay out of sight.
            Node* card = kit.Piece(c, "ui16/card-locked", 25, y, 790, 170, 30);
            Node* icon = kit.Piece(card, "ui16/" + UpIcons[un], 22, 14, 142, 142);
            icon->image->color = Palette::Silhouette;
            kit.Piece(card, "ui16/lock", 65, 48, 56, 68);
            kit.Text(card, UpTitles[un], 195, 20, 570, 58, 42, Palette::Ink, Align::MiddleLeft);
            // Markets are numbered from 1 for the player.
            kit.Text(card,
                     "Se abre en el mercado " + std::to_string(PurroModel::UpgradeMarket[un] + 1),
                     195, 82, 570, 56, 32, Palette::Muted, Align::MiddleLeft);
            y += 190;
            break;
        }

        Node* card = kit.Piece(c, "ui16/card", 25, y, 790, 212, 30);
        kit.Piece(card, "ui16/" + UpIcons[un], 22, 20, 172, 172);
        Node* title =
            kit.Text(card, UpTitles[un], 215, 16, 338, 58, 42, Palette::Ink, Align::MiddleLeft);
        std::array<Node*, 10> pips{};
        for (int i = 0; i < 10; ++i)
            pips[static_cast<std::size_t>(i)] =
                kit.Piece(card, "ui16/pip-off", 217 + 33 * static_cast<float>(i), 74, 28, 32);
        kit.Piece(card, "ui16/effect-chip", 213, 122, 262, 60);
        Node* now = kit.Text(card, "", 230, 128, 96, 48, 32, Palette::Ink, Align::MiddleRight);
        kit.Text(card, "→", 327, 124, 42, 54, 32, Palette::Ink, Align::MiddleCenter, false,
                 WithArrow(kit.Heavy(), kit.DefaultFont()));
        Node* next = kit.Text(card, "", 370, 128, 92, 48, 32, Palette::Ink, Align::MiddleLeft);
        // Every purchase of a held button shows at once.
        Kit::ButtonParts buy = kit.Button(
            card, "ui16/btn-terracotta", 563, 56, 212, 102, "",
            [this, n] {
                Model->Upgrade(n);
                UpdateHud();
            },
            true, 54);
        Node* coin = kit.Piece(buy.bg, "ui/fish", 22, 22, 58, 58);
        y += 233;

        live.push_back([this, n, title, pips, now, next, buy, coin] {
            const int l = Model->S.upgrades[static_cast<std::size_t>(n)];
            const bool maxed = Model->UpgradeMaxed(n);
            const double cost = Model->UpgradeCost(n);
            // Ten pips per round of ten levels: 10, 20, ... light all, 11 lights one again.
            const int lit = l == 0 ? 0 : (l - 1) % 10 + 1;
            for (int i = 0; i < 10; ++i)
                kit.SetPiece(pips[static_cast<std::size_t>(i)],
                             i < lit ? "ui16/pip-on" : "ui16/pip-off", 32);
            const std::string& name = UpTitles[static_cast<std::size_t>(n)];
            title->text->value = l < 10 ? name : name + " · " + std::to_string(l);
            const auto [shownNow, shownNext] = UpEffect(n, l);
            now->text->value = shownNow;
            next->text->value = maxed ? "MAX" : shownNext;

            kit.SetPiece(buy.bg,
                         !maxed && cost <= Model->S.fish ? "ui16/btn-terracotta" : "ui16/btn-grey",
                         102);
            buy.press->interactable = !maxed;
            coin->active = !maxed;
            if (maxed) {
                buy.label->text->value = "MAX";
                buy.label->text->alignment = Align::MiddleCenter;
                kit.Place(buy.label, 20, 10, 172, 82);
            } else {
                buy.label->text->value = Format::Number(cost);
                buy.label->text->alignment = Align::MiddleLeft;
                kit.Place(buy.label, 86, 10, 108, 82);
            }
        });
    }

    kit.Piece(c, "ui16/finger", 160, y, 62, 66);
    kit.Text(c, "Mantén pulsado para comprar varias", 232, y, 580, 66, 32, Palette::Ink,
             Align::MiddleLeft);
    return y + 90;
}

}  // namespace Zorvello
