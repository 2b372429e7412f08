// The album: five pages of twenty junk items, found ones in colour with their names, the rest as
// dark silhouettes. A found item's tile opens its own page.

#include <algorithm>

#include "model/names.h"
#include "model/queries.h"
#include "presentation/format.h"
#include "presentation/screen.h"
#include "ui/menus.h"

namespace Zorvello {

const std::array<std::string, 4> RarityNames{"común", "poco común", "raro", "épico"};
const std::array<Host::Color, 4> RarityColors{
    {{1, 1, 1, 1}, {0.62f, 0.92f, 0.86f, 1}, {0.86f, 0.72f, 1, 1}, {1, 0.86f, 0.45f, 1}}};

int RarityIndex(const std::string& key) {
    const auto it = std::find(RarityKeys.begin(), RarityKeys.end(), key);
    return it == RarityKeys.end() ? 0 : static_cast<int>(it - RarityKeys.begin());
}

std::string ItemName(const JunkDef& item) {
    return std::string(PurroNames::ItemName(item));
}

namespace {

class AlbumMenu final : public Menu {
public:
    using Menu::Menu;
    float Build(Node* c, const std::string& argument) override;

private:
    static constexpr int Pages = 5;
    static constexpr int PerPage = 20;
    // The page shown, kept while the menu is closed.
    int page_ = 0;
};

}  // namespace

float AlbumMenu::Build(Node* c, const std::string&) {
    page_ = std::clamp(page_, 0, Pages - 1);
    auto turn = [this](int step) {
        page_ = std::clamp(page_ + step, 0, Pages - 1);
        host.Play("page");
        host.Open("album");
    };
    // An arrow with no page behind it is greyed out, and a tap on it does nothing.
    const bool first = page_ == 0, last = page_ == Pages - 1;
    Kit::ButtonParts previous =
        kit.Button(c, "ui16/btn-teal", 25, 0, 120, 84, "", [turn] { turn(-1); });
    previous.bg->name = "Page back";
    if (first) kit.SetPiece(previous.bg, "ui16/btn-grey", 84);
    Node* back = kit.Piece(previous.bg, "ui16/arrow", 34, 22, 52, 40);
    // Mirrored about its own centre, so it stays where it was drawn.
    back->pivot = {0.5f, 0.5f};
    back->position = back->position + back->size * 0.5f;
    back->scale.x = -1;
    previous.press->interactable = !first;
    Kit::ButtonParts next =
        kit.Button(c, "ui16/btn-teal", 696, 0, 120, 84, "", [turn] { turn(1); });
    next.bg->name = "Page next";
    if (last) kit.SetPiece(next.bg, "ui16/btn-grey", 84);
    kit.Piece(next.bg, "ui16/arrow", 34, 22, 52, 40);
    next.press->interactable = !last;

    for (int i = 0; i < Pages; ++i) {
        Node* dot = kit.Piece(c, "", 330 + 40 * static_cast<float>(i), 10, 26, 26);
        dot->name = NodeName("Page dot", i);
        dot->image->sprite = kit.Art().Circle();
        dot->image->color = i == page_
                                ? Palette::Teal
                                : Color{Palette::Ink.r, Palette::Ink.g, Palette::Ink.b, 0.25f};
    }
    const std::vector<std::string>& album = model.S.album;
    kit.Text(
        c,
        std::to_string(album.size()) + " / " + std::to_string(AlbumSize(model)) + " descubiertos",
        160, 40, 520, 50, 32, Palette::Ink);

    const std::vector<JunkDef>& items = model.Catalog.items;
    for (int i = 0; i < PerPage; ++i) {
        const std::size_t index = static_cast<std::size_t>(i + PerPage * page_);
        if (index >= items.size()) break;  // a short catalog leaves the rest of the page empty
        const JunkDef& item = items[index];
        const bool found = std::find(album.begin(), album.end(), item.id) != album.end();
        Node* tile = kit.Piece(c, "ui16/tile", 25 + 200 * static_cast<float>(i % 4),
                               104 + 250 * static_cast<float>(i / 4), 188, 236, 20);
        tile->name = "Album item " + item.id;
        tile->image->color = RarityColors[static_cast<std::size_t>(RarityIndex(item.rarity))];
        Node* picture = kit.Piece(tile, "junk/" + item.id, 26, 16, 136, 136);
        if (!found) picture->image->color = Palette::Silhouette;
        kit.Text(tile, found ? ItemName(item) : "???", 14, 158, 160, 66, 24, Palette::Ink);
        if (found) kit.Tap(tile, [this, id = item.id] { host.Open("item:" + id); });
    }
    return 1374;
}

std::unique_ptr<Menu> MakeAlbumMenu(const ScreenContext& context) {
    return std::make_unique<AlbumMenu>(context);
}

}  // namespace Zorvello
