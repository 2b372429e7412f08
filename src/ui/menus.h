#pragma once

// The sheet's menus: one type per menu in its own source (menu_*.cpp, help.cpp), and the table
// that names them. To add a menu: write its type, add its factory below and its row to the table
// in menus.cpp.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "game/screen.h"

namespace Zorvello {

std::unique_ptr<Menu> MakeHousesMenu(const ScreenContext& context);
std::unique_ptr<Menu> MakeBoxesMenu(const ScreenContext& context);
std::unique_ptr<Menu> MakeUpgradesMenu(const ScreenContext& context);
std::unique_ptr<Menu> MakeMarketMenu(const ScreenContext& context);
std::unique_ptr<Menu> MakeEventsMenu(const ScreenContext& context);
std::unique_ptr<Menu> MakeWheelMenu(const ScreenContext& context);
std::unique_ptr<Menu> MakeSettingsMenu(const ScreenContext& context);
std::unique_ptr<Menu> MakeAlbumMenu(const ScreenContext& context);
std::unique_ptr<Menu> MakeItemMenu(const ScreenContext& context);
std::unique_ptr<Menu> MakeOutfitsMenu(const ScreenContext& context);
std::unique_ptr<Menu> MakeHelpMenu(const ScreenContext& context);

struct MenuEntry {
    std::string_view name;
    std::string_view title;
    std::unique_ptr<Menu> (*make)(const ScreenContext&);
    // Opened as "name:argument" (the item page: "item:<id>") rather than by its bare name.
    bool takesArgument = false;
};

// The entry a menu name opens, and the argument after its colon; a name no menu has opens the
// help.
struct MenuLookup {
    const MenuEntry* entry;
    std::string argument;
};
MenuLookup FindMenu(const std::string& name);

// What an upgrade card says track `track` does at `level`.
std::string UpgradeEffectText(int track, int level);

// The album's rarity names and tile colours, by rarity index (menu_album.cpp).
extern const std::array<std::string, 4> RarityNames;
extern const std::array<Host::Color, 4> RarityColors;
// A catalog rarity key's index; 0 for a key it does not know.
int RarityIndex(const std::string& key);
std::string ItemName(const JunkDef& item);

}  // namespace Zorvello
