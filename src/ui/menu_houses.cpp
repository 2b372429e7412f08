// The houses menu: a row of two shortcut cards for the bag and the album, then one card per cat
// class with its portrait, strength, how full the house is and the recruit and expand buttons;
// locked classes as silhouettes naming the class they wait for. Short enough to open whole in a
// 450 x 975 window; on a smaller screen the shortcuts and the first houses are whole.

#include <algorithm>

#include "model/queries.h"
#include "model/tables.h"
#include "presentation/format.h"
#include "presentation/screen.h"
#include "ui/menus.h"

namespace Zorvello {
namespace {

// Builds the picture key from the class and its equipped outfit; an empty outfit falls back to the
// base picture. The type indexes both arrays unchecked, so it must be a valid class number.
std::string PortraitKey(const GameState& s, int type) {
    const std::string& outfit = s.equipped[static_cast<std::size_t>(type)];
    return "thumbs/" + std::string(Cats[static_cast<std::size_t>(type)]) + "/" +
           (outfit.empty() ? "base" : outfit);
}

// The narrowest box a house's count reads in at full size ("12/13").
constexpr float CountRoom = 90;
// Layout units: the shortcut row, then the house cards one under the other.
constexpr float RowH = 100, CardH = 212;

// Open classes get live cards whose numbers are refreshed in place. Locked ones are static, and
// turn into houses through a rebuild of the whole menu.
class HousesMenu final : public Menu {
public:
    using Menu::Menu;
    float Build(Node* c, const std::string& argument) override;
};

}  // namespace

float HousesMenu::Build(Node* c, const std::string&) {
    const GameState& s = model.S;
    // A locked card names the class it waits for; once that class arrives the card must become
    // a house, so the menu is built again when a class opens.
    std::array<bool, CatClasses> opened{};
    for (int i = 0; i < CatClasses; ++i) opened[static_cast<std::size_t>(i)] = ClassOpen(model, i);
    OnRefresh([this, opened] {
        for (int i = 0; i < CatClasses; ++i) {
            if (ClassOpen(model, i) != opened[static_cast<std::size_t>(i)]) return host.Rebuild();
        }
    });
    // A shortcut card of the row: its picture, its name and its count, and the menu it opens.
    Stack rows(10);
    const float rowTop = rows.Row(RowH, 12);
    const auto shortcut = [&](const char* name, float x, const char* icon, const char* title,
                              const char* opens) {
        Node* card = kit.Piece(c, "ui16/card", x, rowTop, 388, RowH, 30);
        card->name = name;
        kit.Piece(card, icon, 22, 10, 86, 80)->image->preserveAspect = true;
        kit.Text(card, title, 124, 8, 130, 84, 38, Palette::Ink, Align::MiddleLeft);
        Node* value = kit.Text(card, "", 250, 8, 120, 84, 40, Palette::Ink, Align::MiddleRight);
        value->name = "Count";
        kit.Tap(card, [this, opens] { host.Open(opens); });
        return value;
    };
    Node* bagValue = shortcut("Bag card", 25, "ui16/bag", "Bolsa", "upgrades");
    Node* albumValue = shortcut("Album card", 428, "ui16/album", "Álbum", "album");

    OnRefresh([this, bagValue, albumValue] {
        bagValue->text->value = std::to_string(model.Bag());
        // Out of the catalog's items, one place each.
        albumValue->text->value =
            std::to_string(model.S.album.size()) + "/" + std::to_string(AlbumSize(model));
    });

    for (int i = 0; i < CatClasses; ++i) {
        const auto ui = static_cast<std::size_t>(i);
        const float y = rows.Row(CardH, 14);
        const bool unlocked = ClassOpen(model, i);
        Node* card =
            kit.Piece(c, unlocked ? "ui16/card" : "ui16/card-locked", 25, y, 790, CardH, 30);
        card->name = NodeName("House card", i);
        kit.Piece(card, "ui16/portrait-frame", 22, 14, 184, 184);
        Node* portrait = kit.Piece(card, PortraitKey(s, i), 37, 29, 154, 154);
        const std::string name(CatNames[ui]);

        if (!unlocked) {
            portrait->image->color = Palette::Silhouette;
            kit.Piece(card, "ui16/lock", 85, 92, 64, 78);
            kit.Text(card, name, 250, 24, 510, 70, 48, Palette::Ink, Align::MiddleLeft)->name =
                "Class name";
            kit.Piece(card, "thumbs/" + std::string(Cats[ui - 1]) + "/base", 250, 112, 80, 80);
            kit.Text(card, "Necesita a " + std::string(CatNames[ui - 1]), 340, 114, 420, 76, 34,
                     Palette::Muted, Align::MiddleLeft)
                ->name = "Waits for";
            continue;
        }

        kit.Text(card, name, 240, 16, 236, 60, 46, Palette::Ink, Align::MiddleLeft)->name =
            "Class name";
        kit.Piece(card, "ui16/stat-chip", 243, 79, 120, 44);
        kit.Piece(card, "ui16/fist", 256, 83, 36, 36);
        kit.Text(card, std::to_string(Force[ui]), 294, 83, 60, 36, 30, Palette::Ink)->name =
            "Strength";
        std::array<Node*, 5> paws{};
        for (int j = 0; j < 5; ++j) {
            Node* paw =
                kit.Piece(card, "ui16/paw-off", 244 + 44 * static_cast<float>(j), 140, 40, 36);
            paw->name = NodeName("Paw", j);
            paws[static_cast<std::size_t>(j)] = paw;
        }
        Node* count = kit.Text(card, "", 244, 134, 230, 48, 34, Palette::Ink, Align::MiddleLeft);
        count->name = "Count";

        Kit::ButtonParts recruit = kit.Button(
            card, "ui16/btn-terracotta", 485, 16, 290, 88, "", [this, i] { model.Recruit(i); },
            false, 46);
        recruit.bg->name = NodeName("Recruit class", i);
        recruit.label->text->alignment = Align::MiddleLeft;
        kit.Place(recruit.label, 146, 8, 124, 72);
        kit.Piece(recruit.bg, "ui16/recruit", 22, 17, 60, 52);
        Node* coin = kit.Piece(recruit.bg, "ui/fish", 88, 19, 52, 50);

        Kit::ButtonParts expand = kit.Button(
            card, "ui16/btn-teal", 485, 116, 290, 80, "", [this, i] { model.Expand(i); }, false,
            42);
        expand.bg->name = NodeName("Expand class", i);
        expand.label->text->alignment = Align::MiddleLeft;
        kit.Place(expand.label, 182, 8, 90, 64);
        kit.Piece(expand.bg, "ui16/house", 22, 15, 56, 48);
        kit.Text(expand.bg, "+2", 76, 8, 52, 64, 36, Palette::White, Align::MiddleCenter, true);
        kit.Piece(expand.bg, "ui/fish", 128, 16, 48, 48);

        OnRefresh([this, i, paws, count, recruit, coin, expand] {
            const GameState& st = model.S;
            const int n = model.Population(i);
            const int slots = model.Slots(i);
            const int shown = std::min(5, slots);
            for (int j = 0; j < 5; ++j) {
                Node* paw = paws[static_cast<std::size_t>(j)];
                paw->active = j < shown;
                kit.SetPiece(paw, j < n ? "ui16/paw-on" : "ui16/paw-off", 40);
            }
            // The count follows the last paw shown. A full row of five paws leaves it no room
            // before the buttons, so it then stands beside the strength chip.
            const float a = 250 + 44 * static_cast<float>(shown);
            if (476 - a >= CountRoom)
                kit.Place(count, a, 134, 476 - a, 48);
            else
                kit.Place(count, 375, 79, 101, 44);
            count->text->value = std::to_string(n) + "/" + std::to_string(slots);

            const bool room = n < slots;
            const double cost = model.CatCost(i);
            kit.SetPiece(recruit.bg,
                         !room || st.fish < cost ? "ui16/btn-grey" : "ui16/btn-terracotta", 88);
            recruit.press->interactable = room;
            coin->active = room;
            recruit.label->text->value = room ? Format::Number(cost) : "Lleno";

            const double grow = model.ExpandCost(i);
            kit.SetPiece(expand.bg, st.fish >= grow ? "ui16/btn-teal" : "ui16/btn-grey", 80);
            expand.label->text->value = Format::Number(grow);
        });
    }

    return rows.Bottom() + 13;
}

std::unique_ptr<Menu> MakeHousesMenu(const ScreenContext& context) {
    return std::make_unique<HousesMenu>(context);
}

}  // namespace Zorvello
