/*
 * Keeps one constant table of menu names, titles and factories, and resolves a requested name to
 * its row. Results point into that table, so they stay valid for the whole run.
 */
#include "ui/menus.h"

#include <array>

namespace Zorvello {
namespace {

constexpr std::array<MenuEntry, 11> Menus{{
    {"houses", "Casas", MakeHousesMenu},
    {"boxes", "Cajas", MakeBoxesMenu},
    {"upgrades", "Mejoras", MakeUpgradesMenu},
    {"market", "Mercado", MakeMarketMenu},
    {"events", "Barrio", MakeEventsMenu},
    {"wheel", "Ruleta diaria", MakeWheelMenu},
    {"album", "Álbum", MakeAlbumMenu},
    {"item", "Álbum", MakeItemMenu, true},
    {"outfits", "Trajes", MakeOutfitsMenu},
    {"settings", "Ajustes", MakeSettingsMenu},
    {"help", "Cómo jugar", MakeHelpMenu},
}};

}  // namespace

std::span<const MenuEntry> MenuTable() {
    return Menus;
}

// The first colon splits the name: "item:tuna_can" gives stem "item" and argument "tuna_can".
MenuLookup FindMenu(const std::string& name) {
    const std::size_t colon = name.find(':');
    const std::string_view stem = std::string_view(name).substr(0, colon);
    for (const MenuEntry& entry : Menus) {
        // A bare "item" and "wheel:x" both miss, since the colon must be there exactly when the
        // entry takes an argument.
        if (entry.name != stem || entry.takesArgument != (colon != std::string::npos)) continue;
        return {&entry, colon == std::string::npos ? "" : name.substr(colon + 1)};
    }
    return {};
}

}  // namespace Zorvello
