// One album item, large: its picture, name, rarity and base value, and the way back to the album.

#include <algorithm>

#include "host/log.h"
#include "presentation/format.h"
#include "presentation/screen.h"
#include "ui/menus.h"

namespace Zorvello {

namespace {

class ItemMenu final : public Menu {
public:
    using Menu::Menu;
    // `id` is the catalog item's.
    float Build(Node* c, const std::string& id) override;
};

}  // namespace

float ItemMenu::Build(Node* c, const std::string& id) {
    const std::vector<JunkDef>& items = model.Catalog.items;
    const auto item =
        std::find_if(items.begin(), items.end(), [&](const JunkDef& d) { return d.id == id; });
    kit.Piece(c, "ui16/tile", 220, 10, 400, 400, 30);
    const std::vector<std::string>& album = model.S.album;
    const bool found =
        item != items.end() && std::find(album.begin(), album.end(), id) != album.end();
    if (item != items.end() && !found) {
        // Not found yet: the album's unknown card, a silhouette with no name or value.
        kit.Piece(c, "junk/" + item->id, 270, 50, 300, 300)->image->color = Palette::Silhouette;
        kit.Text(c, "???", 25, 430, 790, 80, 56, Palette::Ink);
    } else if (found) {
        kit.Piece(c, "junk/" + item->id, 270, 50, 300, 300);
        kit.Text(c, ItemName(*item), 25, 430, 790, 80, 56, Palette::Ink);
        kit.Text(c,
                 RarityNames[static_cast<std::size_t>(RarityIndex(item->rarity))] +
                     " · valor base " + Format::Number(item->coins),
                 25, 510, 790, 60, 36, Palette::Muted);
    } else {
        // Only the album opens this page, for its own items; anything else finds an empty frame.
        Host::LogWarning("No catalog item " + id + " for the album's item page");
        kit.Text(c, "???", 25, 430, 790, 80, 56, Palette::Ink);
    }
    kit.Button(c, "ui16/btn-teal", 220, 600, 400, 100, "Volver al álbum",
               [this] { host.Open("album"); })
        .bg->name = "Back to album";
    return 720;
}

std::unique_ptr<Menu> MakeItemMenu(const ScreenContext& context) {
    return std::make_unique<ItemMenu>(context);
}

}  // namespace Zorvello
