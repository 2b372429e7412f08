// The outfits: the five cat classes to choose from, a card per catalog outfit that buys it with
// gems, wears it or shows it worn, and the way back to the class's own look. Atlases nobody wears
// any more are let go after every change.

#include <algorithm>

#include "model/names.h"
#include "model/tables.h"
#include "presentation/format.h"
#include "presentation/screen.h"
#include "ui/menus.h"

namespace Zorvello {

namespace {

// Shows one cat class at a time: a row of portraits picks the class, and below it come the button
// for the original look and a two-column grid of outfit cards. Picking a class stores it in class_
// and reopens the menu, so Build lays out everything for the new class. Buying, wearing and taking
// off go through the model, and the refresh callbacks then redraw each button from the gems, the
// owned outfits and the equipped one.
class OutfitsMenu final : public Menu {
public:
    using Menu::Menu;
    float Build(Node* c, const std::string& argument) override;

private:
    // The cat class whose outfits are shown, kept while the menu is closed.
    int class_ = 0;
};

}  // namespace

float OutfitsMenu::Build(Node* c, const std::string&) {
    class_ = std::clamp(class_, 0, CatClasses - 1);
    const std::size_t type = static_cast<std::size_t>(class_);
    for (int i = 0; i < CatClasses; ++i) {
        Node* frame =
            kit.Piece(c, "ui16/portrait-frame", 28 + 160 * static_cast<float>(i), 0, 140, 140);
        frame->name = NodeName("Outfit class", i);
        if (i == class_) frame->image->color = {1, 0.62f, 0.45f, 1};
        kit.Piece(frame, "thumbs/" + std::string(Cats[static_cast<std::size_t>(i)]) + "/base", 18,
                  18, 104, 104);
        // The class is stored before the menu opens again, because Build reads class_ to choose
        // what it lays out.
        kit.Tap(frame, [this, i] {
            class_ = i;
            host.Play("page");
            host.Open("outfits");
        });
    }
    kit.Text(c, std::string(CatNames[type]), 25, 150, 790, 64, 46, Palette::Ink)->name =
        "Class name";

    // Costumes are released only when the model reports a change, so a refused tap leaves the
    // loaded ones alone.
    Kit::ButtonParts base = kit.Button(c, "ui16/btn-teal", 25, 222, 790, 84, "", [this, type] {
        if (model.TakeOffOutfit(static_cast<int>(type))) host.ReleaseCostumes();
    });
    base.bg->name = "Wear base";
    OnRefresh([this, base, type] {
        base.label->text->value = model.S.equipped[type].empty() ? "Aspecto original · equipado"
                                                                 : "Volver al aspecto original";
    });

    const std::vector<OutfitDef>& outfits = model.Catalog.outfits;
    for (std::size_t j = 0; j < outfits.size(); ++j) {
        const OutfitDef& outfit = outfits[j];
        Node* card = kit.Piece(c, "ui16/card", j % 2 == 0 ? 25 : 425,
                               326 + 318 * static_cast<float>(j / 2), 390, 304, 30);
        card->name = "Outfit card " + outfit.id;
        kit.Piece(card, "thumbs/" + std::string(Cats[type]) + "/" + outfit.id, 100, 14, 190, 180);
        kit.Text(card, std::string(PurroNames::OutfitName(outfit)), 18, 194, 354, 42, 28,
                 Palette::Ink)
            ->name = "Outfit name";
        // One tap handler serves both buying and wearing; the model tells them apart. The id is
        // copied into the callback, which outlives this loop's reference.
        Kit::ButtonParts button = kit.Button(
            card, "ui16/btn-gem", 40, 238, 310, 54, "",
            [this, id = outfit.id] {
                if (model.BuyOutfit(id, class_)) host.ReleaseCostumes();
            },
            false, 32);
        button.bg->name = "Wear " + outfit.id;
        // Set before OnRefresh below, whose callback copies button: assigned later, the copy would
        // miss this icon.
        button.icon = kit.Piece(button.bg, "ui/gem", 72, 8, 44, 40);
        OnRefresh([this, button, type, id = outfit.id, price = outfit.price] {
            const GameState& s = model.S;
            const bool owned = std::find(s.outfits.begin(), s.outfits.end(), id) != s.outfits.end();
            const bool worn = s.equipped[type] == id;
            // Worn is tested first, as a worn outfit is normally owned too. Gems matter only for
            // outfits not yet owned: a price of 50 with 40 gems shows grey.
            kit.SetPiece(button.bg,
                         worn    ? "ui16/badge"
                         : owned ? "ui16/btn-teal"
                                 : (s.gems < price ? "ui16/btn-grey" : "ui16/btn-gem"),
                         56);
            button.icon->active = !owned;
            Host::Text& label = *button.label->text;
            label.value = worn ? "Equipado" : owned ? "Equipar" : std::to_string(price);
            label.color = worn ? Palette::Ink : Palette::White;
            label.outline = !worn;
            // Without the gem the label is centred in the 310 wide button, 24 from either side;
            // with it, the label starts at 120, just past the icon's end at 116.
            if (owned) {
                kit.Place(button.label, 24, 6, 262, 42);
            } else {
                kit.Place(button.label, 120, 6, 166, 42);
            }
        });
    }
    // Rounds up to whole rows: 5 outfits make 3 rows, 3 * 318 + 346 = 1300, which leaves 34 below
    // the last card.
    return static_cast<float>((outfits.size() + 1) / 2) * 318 + 346;
}

std::unique_ptr<Menu> MakeOutfitsMenu(const ScreenContext& context) {
    return std::make_unique<OutfitsMenu>(context);
}

}  // namespace Zorvello
