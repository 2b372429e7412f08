// The boxes menu: the six materials as cards (picture, share of the dispensed boxes, resistance,
// value factor, and a button that unlocks the material or raises its value), then the selector of
// the five box sizes, which unlocks and selects the size the dispenser drops, with a legend of
// what its lock and its cat faces mean.

#include <algorithm>
#include <cmath>

#include "model/queries.h"
#include "model/tables.h"
#include "presentation/art.h"
#include "presentation/format.h"
#include "presentation/screen.h"
#include "ui/menus.h"

namespace Zorvello {
namespace {

// Build makes the nodes once and registers a refresh closure for each card and size segment. Taps
// change only the model; the closures read it again and bring colours, prices and locks in line,
// so no tap handler touches a node.
class BoxesMenu final : public Menu {
public:
    using Menu::Menu;
    float Build(Node* c, const std::string& argument) override;
};

// Indexed by material number, in the same order as Materials, Resistance and the model's material
// arrays.
const std::array<std::string, MaterialCount> MaterialNames{"Cartón", "Plástico", "Vidrio",
                                                           "Lata",   "Plata",    "Oro"};

// What one level of a material's value upgrade adds, as its button says.
std::string ValueStepText() {
    // Rounded, not truncated: in floating point 0.29 * 100 comes out just under 29 and would read
    // as 28.
    return "Valor +" + std::to_string(std::lround(PurroModel::MaterialValueStep * 100)) + "%";
}

}  // namespace

float BoxesMenu::Build(Node* c, const std::string&) {
    for (int n = 0; n < MaterialCount; ++n) {
        const auto un = static_cast<std::size_t>(n);
        // Two columns, filled row by row: card 3 lands at x 427, y 385. The last row starts at 765
        // and ends at 1133, just above the size title at 1138.
        const float x = n % 2 == 0 ? 22 : 427;
        const float y = 5 + 380 * static_cast<float>(n / 2);
        Node* card = kit.Piece(c, "ui16/card", x, y, 390, 368, 30);
        card->name = NodeName("Box card", n);

        const std::string boxKey = "boxes/" + std::string(Materials[un]) + "/closed";
        Node* picture = kit.Piece(card, "", 95, 10, 200, 160);
        picture->name = boxKey;
        picture->image->sprite = kit.Art().Crop(boxKey, {36, 30, 184, 170});
        // Keeps the crop's proportions inside the 200 by 160 frame.
        picture->image->preserveAspect = true;
        Node* lock = kit.Piece(card, "ui16/lock", 162, 58, 66, 80);
        kit.Text(card, MaterialNames[un], 16, 170, 358, 42, 42, Palette::Ink);

        kit.Piece(card, "ui16/stat-chip", 18, 212, 118, 58);
        Node* ringText = nullptr;
        Node* ring = kit.Ring(card, 26, 220, 42, Palette::Teal, ringText, 26);
        Node* share = kit.Text(card, "", 70, 218, 60, 46, 28, Palette::Ink);
        share->name = "Share";

        kit.Piece(card, "ui16/stat-chip", 143, 212, 104, 58);
        kit.Piece(card, "ui16/hammer", 152, 219, 44, 44);
        kit.Text(card, std::to_string(Resistance[un]), 196, 218, 44, 46, 28, Palette::Ink)->name =
            "Resistance";

        kit.Piece(card, "ui16/stat-chip", 254, 212, 120, 58);
        kit.Piece(card, "ui/fish", 262, 219, 44, 44);
        Node* value = kit.Text(card, "", 306, 218, 62, 46, 26, Palette::Ink);
        value->name = "Value";

        Kit::ButtonParts button = kit.Button(
            card, "ui16/btn-teal", 16, 282, 358, 72, "",
            [this, n] {
                // Ownership is read at the tap, not at Build, so the same button turns from
                // unlocking to upgrading without being remade.
                if (model.S.materials[static_cast<std::size_t>(n)])
                    model.UpgradeMaterialValue(n);
                else
                    model.UnlockMaterial(n);
            },
            false, 34);
        button.bg->name = NodeName("Buy material", n);
        button.label->name = "Label";
        button.label->text->alignment = Align::MiddleLeft;
        Node* coin = kit.Piece(button.bg, "ui/fish", 0, 14, 44, 44);
        Node* price =
            kit.Text(button.bg, "", 0, 0, 80, 72, 38, Palette::White, Align::MiddleLeft, true);
        price->name = "Price";

        // The node pointers and n are captured by value, because these locals end with each turn
        // of the loop while the closure runs later.
        OnRefresh([this, n, picture, lock, ring, share, value, button, coin, price] {
            const GameState& s = model.S;
            const bool locked = !s.materials[static_cast<std::size_t>(n)];
            const bool unlockable = MaterialUnlock(model, n) == Unlock::Ready;
            const int chance = model.BoxChances()[static_cast<std::size_t>(n)];

            picture->image->color = locked ? Color{0.22f, 0.24f, 0.30f, 1} : Palette::White;
            lock->active = locked;
            ring->image->fillAmount = static_cast<float>(chance) / 100;
            // A share of 1% or less turns the ring brick red; from 2% it is teal.
            ring->image->color = chance > 1 ? Palette::Teal : Palette::Brick;
            share->text->value = std::to_string(chance) + "%";
            value->text->value = "×" + Format::Dec(MaterialWorth(model, n), "0.##");

            // A locked material has a fixed price from the table; an owned one asks the model for
            // its current upgrade cost.
            const double cost = locked ? PurroModel::MaterialPrices[static_cast<std::size_t>(n)]
                                       : model.MaterialUpgradeCost(n);
            const bool affordable = s.fish >= cost;
            // Terracotta marks an unlock that is both open and affordable, teal an affordable
            // upgrade. Grey covers the rest, so an open material the fish can't pay for keeps its
            // label on a grey button.
            const char* bg =
                locked ? (affordable && unlockable ? "ui16/btn-terracotta" : "ui16/btn-grey")
                       : (affordable ? "ui16/btn-teal" : "ui16/btn-grey");
            kit.SetPiece(button.bg, bg, 72);
            // Being short of fish does not disable the button, only its colour shows it; a locked
            // material that isn't Ready does.
            button.press->interactable = !locked || unlockable;
            button.label->text->value = !locked ? ValueStepText() : unlockable ? "Desbloquear" : "";
            kit.Place(button.label, 18, 8, 184, 56);

            // Without a label the price moves left.
            const float d = locked && !unlockable ? 110 : 206;
            coin->position = {kit.Scale() * d, kit.Scale() * 14};
            // The price's right end stays at 340 either way: from 206 it starts at 254 and is 86
            // wide, from 110 it starts at 158 and is 182 wide.
            kit.Place(price, d + 48, 8, 340 - d - 48, 56);
            price->text->value = Format::Number(cost);
        });
    }

    kit.Text(c, "Tamaño de caja", 28, 1138, 600, 62, 50, Palette::Ink, Align::MiddleLeft)->name =
        "Size title";
    for (int j = 0; j < SizeCount; ++j) {
        const int size = Sizes[static_cast<std::size_t>(j)];
        Node* segment =
            kit.Piece(c, "ui16/seg", 22 + 159 * static_cast<float>(j), 1192, 159, 120, 24);
        segment->name = NodeName("Box size", j);
        Node* icon = kit.Piece(segment, "ui16/size-" + std::to_string(size), 32, 12, 95, 58);
        Node* number = kit.Text(segment, std::to_string(size), 14, 72, 131, 38, 36, Palette::Ink,
                                Align::MiddleCenter, true);
        Node* lock = kit.Piece(segment, "ui16/lock", 62, 24, 34, 42);
        // The face depends on the size alone, so it is chosen once here and the refresh only shows
        // or hides it.
        Node* face = kit.Piece(
            segment,
            "thumbs/" + std::string(Cats[static_cast<std::size_t>(WeakestBreaker(size))]) + "/base",
            104, 10, 44, 44);
        kit.Tap(segment, [this, j] {
            // An owned size is selected at once. Otherwise UnlockSize is tried first, and a
            // refusal leaves the current selection alone.
            if (model.S.sizes[static_cast<std::size_t>(j)] || model.UnlockSize(j))
                model.SelectSize(j);
        });

        // Both numbers are needed: j indexes the ownership and price tables, while the model's
        // selected size is the size itself, not its index.
        OnRefresh([this, j, size, segment, icon, number, lock, face] {
            const GameState& s = model.S;
            const bool selected = s.size == size;
            const bool owned = s.sizes[static_cast<std::size_t>(j)];
            const bool capable = StrongEnough(model, size);
            // Selected is tested before owned, so the chosen size gets the highlighted segment
            // whatever its ownership says.
            kit.SetPiece(segment,
                         selected ? "ui16/seg-on"
                         : owned  ? "ui16/seg"
                                  : "ui16/seg-locked",
                         120, 24);
            number->text->color = selected ? Palette::White : Palette::Ink;
            number->text->outline = selected;
            lock->active = !owned;
            face->active = !owned;
            icon->image->color = owned ? Palette::White : Color{0.7f, 0.7f, 0.7f, 1};
            // The price replaces the number only while the size is locked and StrongEnough holds;
            // before that a locked segment still shows its size.
            number->text->value =
                !owned && capable
                    ? Format::Number(PurroModel::SizePrices[static_cast<std::size_t>(j)])
                    : std::to_string(size);
        });
    }
    // What a locked size shows: the lock until it is bought, and the weakest cat that breaks it.
    Node* legend = Kit::Rect("Size legend", c, 0, kit.Scale() * 1322, kit.Scale() * 841,
                             kit.Scale() * 60);
    // Kit::Rect takes canvas units, which is why the legend's own frame was multiplied by the
    // scale; the pieces inside it are in layout units again.
    kit.Piece(legend, "ui16/lock", 30, 9, 34, 42);
    kit.Text(legend, "Sin comprar: tócalo", 74, 4, 330, 52, 30, Palette::Muted, Align::MiddleLeft)
        ->name = "Lock legend";
    // The first cat stands for the faces in general, so it need not match the one on a particular
    // segment.
    kit.Piece(legend, "thumbs/" + std::string(Cats[0]) + "/base", 414, 6, 48, 48);
    kit.Text(legend, "El gato que puede romperla", 470, 4, 345, 52, 30, Palette::Muted,
             Align::MiddleLeft)
        ->name = "Cat legend";
    // The content's height in layout units: the legend ends at 1322 + 60 = 1382, plus 10 of
    // margin. Anything added below has to raise it.
    return 1392;
}

std::unique_ptr<Menu> MakeBoxesMenu(const ScreenContext& context) {
    return std::make_unique<BoxesMenu>(context);
}

}  // namespace Zorvello
