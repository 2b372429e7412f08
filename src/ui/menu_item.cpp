// One album item, large: its picture, name, rarity and base value, and the way back to the album.

#include <algorithm>

#include "game/purro_game.h"
#include "host/log.h"

namespace Zorvello {

float PurroGame::MenuItem(Node* c, const std::string& id) {
    const std::vector<JunkDef>& items = Model->Catalog.items;
    const auto item =
        std::find_if(items.begin(), items.end(), [&](const JunkDef& d) { return d.id == id; });
    Pc(c, "ui16/tile", 220, 10, 400, 400, 30);
    if (item != items.end()) {
        Pc(c, "junk/" + item->id, 270, 50, 300, 300);
        Tx(c, ItemName(*item), 25, 430, 790, 80, 56, Ink);
        Tx(c,
           Rarity[static_cast<std::size_t>(RarityIndex(item->rarity))] + " · valor base " +
               Number(item->coins),
           25, 510, 790, 60, 36, Muted);
    } else {
        // Only the album opens this page, for its own items; anything else finds an empty frame.
        Host::LogWarning("No catalog item " + id + " for the album's item page");
        Tx(c, "???", 25, 430, 790, 80, 56, Ink);
    }
    Button16(c, "ui16/btn-teal", 220, 600, 400, 100, "Volver al álbum", [this] { Open("album"); });
    return 720;
}

}  // namespace Zorvello
