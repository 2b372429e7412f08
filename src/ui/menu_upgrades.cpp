// The upgrades menu: one card per track the current market has opened (icon, title, level pips,
// the effect now and after the next level, a buy button that repeats while held), then one locked
// card for the first track still closed, saying in which market it opens.

#include <algorithm>
#include <array>
#include <cmath>

#include "model/queries.h"
#include "presentation/format.h"
#include "presentation/screen.h"
#include "ui/menus.h"

namespace Zorvello {
namespace {

class UpgradesMenu final : public Menu {
public:
    using Menu::Menu;
    float Build(Node* c, const std::string& argument) override;
};

const std::array<std::string, UpgradeTracks> UpTitles{
    "Velocidad", "Valor de chatarra", "Bolsa",        "Suministro automático", "Reproducción",
    "Garras",    "Cajas dobles",      "Bonos largos", "Golpe crítico"};
const std::array<std::string, UpgradeTracks> UpIcons{"up-speed",  "up-value", "up-bag",
                                                     "up-supply", "up-repro", "up-claws",
                                                     "up-twin",   "up-long",  "up-crit"};

// How a card writes a track's effect (PurroModel::UpgradeEffect): prefix, number, suffix, and
// whether the number keeps one decimal or is whole.
struct EffectFormat {
    const char* prefix;
    const char* suffix;
    bool decimal;
};
constexpr std::array<EffectFormat, UpgradeTracks> EffectFormats{{
    {"", "×", true},    // speed
    {"+", "%", false},  // junk value
    {"", "", false},    // bag
    {"", " s", true},   // supply interval
    {"", "%", false},   // births
    {"+", "%", false},  // claws
    {"", "%", false},   // twin boxes
    {"+", "%", false},  // long boosts
    {"", "%", false},   // critical hits
}};

// The display fonts carry Latin letters only; the arrow comes from the default font when the
// face lacks it.
Host::FontPtr WithArrow(const Host::FontPtr& face, const Host::FontPtr& fallback) {
    return face && face->HasGlyph(U'\u2192') ? face : fallback;
}

}  // namespace

std::string UpgradeButtonName(int track) {
    return "Upgrade " + UpIcons.at(static_cast<std::size_t>(track)).substr(3);
}

std::string UpgradeCardName(int track) {
    return "Upgrade card " + UpIcons.at(static_cast<std::size_t>(track)).substr(3);
}

std::string UpgradeEffectText(int track, int level, int extra) {
    const double v = UpgradeEffect(track, level);
    const EffectFormat f = track >= 0 && track < UpgradeTracks
                               ? EffectFormats[static_cast<std::size_t>(track)]
                               : EffectFormat{"", "", false};
    const int decimals = (f.decimal ? 1 : 0) + std::max(0, extra);
    const std::string number =
        decimals == 0 ? std::to_string(static_cast<long long>(std::lround(v)))
                      : Format::Dec(v, "0." + std::string(static_cast<std::size_t>(decimals), '0'));
    return f.prefix + number + f.suffix;
}

UpgradeEffectTexts UpgradeEffectStep(int track, int level) {
    // Three more decimals tell apart any two levels of any track.
    constexpr int MostExtra = 3;
    const bool changes =
        UpgradeEffect(track, level) != UpgradeEffect(track, level + 1);
    UpgradeEffectTexts texts{UpgradeEffectText(track, level), UpgradeEffectText(track, level + 1)};
    for (int extra = 1; changes && texts.now == texts.next && extra <= MostExtra; ++extra)
        texts = {UpgradeEffectText(track, level, extra), UpgradeEffectText(track, level + 1, extra)};
    return texts;
}

float UpgradesMenu::Build(Node* c, const std::string&) {
    Stack rows(23);
    for (int n = 0; n < static_cast<int>(PurroModel::UpgradePrices.size()); ++n) {
        const auto un = static_cast<std::size_t>(n);
        if (!model.UpgradeOpen(n)) {
            // Only the next track to open is shown, locked; later ones stay out of sight.
            Node* card = kit.Piece(c, "ui16/card-locked", 25, rows.Row(170, 20), 790, 170, 30);
            card->name = UpgradeCardName(n);
            Node* icon = kit.Piece(card, "ui16/" + UpIcons[un], 22, 14, 142, 142);
            icon->image->color = Palette::Silhouette;
            kit.Piece(card, "ui16/lock", 65, 48, 56, 68);
            kit.Text(card, UpTitles[un], 195, 20, 570, 58, 42, Palette::Ink, Align::MiddleLeft)
                ->name = "Title";
            // Markets are numbered from 1 for the player.
            kit.Text(card,
                     "Se abre en el mercado " + std::to_string(PurroModel::UpgradeMarket[un] + 1),
                     195, 82, 570, 56, 32, Palette::Ink, Align::MiddleLeft)
                ->name = "Opens in";
            break;
        }

        Node* card = kit.Piece(c, "ui16/card", 25, rows.Row(212, 21), 790, 212, 30);
        card->name = UpgradeCardName(n);
        kit.Piece(card, "ui16/" + UpIcons[un], 22, 20, 172, 172);
        Node* title =
            kit.Text(card, UpTitles[un], 215, 16, 338, 58, 42, Palette::Ink, Align::MiddleLeft);
        title->name = "Title";
        std::array<Node*, 10> pips{};
        for (int i = 0; i < 10; ++i) {
            Node* pip =
                kit.Piece(card, "ui16/pip-off", 217 + 33 * static_cast<float>(i), 74, 28, 32);
            pip->name = NodeName("Pip", i);
            pips[static_cast<std::size_t>(i)] = pip;
        }
        kit.Piece(card, "ui16/effect-chip", 213, 122, 262, 60);
        Node* now = kit.Text(card, "", 230, 128, 96, 48, 32, Palette::Ink, Align::MiddleRight);
        now->name = "Now";
        kit.Text(card, "→", 327, 124, 42, 54, 32, Palette::Ink, Align::MiddleCenter, false,
                 WithArrow(kit.Heavy(), kit.DefaultFont()));
        Node* next = kit.Text(card, "", 370, 128, 92, 48, 32, Palette::Ink, Align::MiddleLeft);
        next->name = "Next";
        // Every purchase of a held button shows at once.
        Kit::ButtonParts buy = kit.Button(
            card, "ui16/btn-terracotta", 563, 56, 212, 102, "",
            [this, n] {
                model.Upgrade(n);
                host.RefreshNow();
            },
            true, 54);
        buy.bg->name = UpgradeButtonName(n);
        Node* coin = kit.Piece(buy.bg, "ui/fish", 22, 22, 58, 58);

        OnRefresh([this, n, title, pips, now, next, buy, coin] {
            const int l = model.S.upgrades[static_cast<std::size_t>(n)];
            const bool maxed = model.UpgradeMaxed(n);
            const double cost = model.UpgradeCost(n);
            // Ten pips per round of ten levels: 10, 20, ... light all, 11 lights one again.
            const int lit = l == 0 ? 0 : (l - 1) % 10 + 1;
            for (int i = 0; i < 10; ++i)
                kit.SetPiece(pips[static_cast<std::size_t>(i)],
                             i < lit ? "ui16/pip-on" : "ui16/pip-off", 32);
            const std::string& name = UpTitles[static_cast<std::size_t>(n)];
            title->text->value = l < 10 ? name : name + " · " + std::to_string(l);
            const UpgradeEffectTexts effect = UpgradeEffectStep(n, l);
            now->text->value = maxed ? UpgradeEffectText(n, l) : effect.now;
            next->text->value = maxed ? "MAX" : effect.next;

            kit.SetPiece(buy.bg,
                         !maxed && cost <= model.S.fish ? "ui16/btn-terracotta" : "ui16/btn-grey",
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

    const float y = rows.Row(66, 24);
    kit.Piece(c, "ui16/finger", 160, y, 62, 66);
    kit.Text(c, "Mantén pulsado para comprar varias", 232, y, 580, 66, 32, Palette::Ink,
             Align::MiddleLeft)
        ->name = "Hold hint";
    return rows.Height();
}

std::unique_ptr<Menu> MakeUpgradesMenu(const ScreenContext& context) {
    return std::make_unique<UpgradesMenu>(context);
}

}  // namespace Zorvello
