#pragma once

// The sheet's menus: one type per menu in its own source (menu_*.cpp, help.cpp), and the table
// that names them. To add a menu: write its type, add its factory below and its row to the table
// in menus.cpp; the sheet, the tour and the tests all go by the table.

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "presentation/screen.h"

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

// Every menu, in the order of the tour.
std::span<const MenuEntry> MenuTable();

// What the sheet opens for a name no menu has, once it has logged the mistake.
inline constexpr std::string_view HelpMenuName = "help";

// The entry a menu name opens ("name", or "name:argument" for a menu that takes one), and the
// argument after its colon; no entry for a name no menu has.
struct MenuLookup {
    const MenuEntry* entry = nullptr;
    std::string argument;
};
MenuLookup FindMenu(const std::string& name);

// The menus name what the player taps, and the card that holds one item's group of nodes: the
// role first, then what it is for in the model's own terms, indices from 0 as the model counts
// them — a class, material, size or track, a rival's id, an item's or an outfit's id: "Recruit
// class 2", "House card 2", "Box card 3", "Box size 1", "Upgrade speed", "Rival 12", "Album item
// tuna_can", "Wear <outfit id>". What a menu has only one of takes its role alone: "Spin", "Move
// market", "Page next", "Sound toggle". The texts a test reads inside a named card take a short
// role of their own ("Count", "Price"). Sprite keys stay the names of the pieces nobody taps.
inline std::string NodeName(std::string_view role, long long n) {
    return std::string(role) + " " + std::to_string(n);
}
// An upgrade track's buy button and its card: "Upgrade speed", "Upgrade card speed".
std::string UpgradeButtonName(int track);
std::string UpgradeCardName(int track);

// What an upgrade card says track `track` does at `level`, at the track's usual precision
// (`extra` more decimals when asked).
std::string UpgradeEffectText(int track, int level, int extra = 0);

// A card's effect at `level` and after the next one. Both read at the track's usual precision
// unless that would show a real change as none ("0,7 s → 0,7 s"): then both get as many more
// decimals as tell them apart.
struct UpgradeEffectTexts {
    std::string now, next;
};
UpgradeEffectTexts UpgradeEffectStep(int track, int level);

// The album's rarity names and tile colours, by rarity index (menu_album.cpp).
extern const std::array<std::string, 4> RarityNames;
extern const std::array<Host::Color, 4> RarityColors;
// A catalog rarity key's index; 0 for a key it does not know.
int RarityIndex(const std::string& key);
std::string ItemName(const JunkDef& item);

}  // namespace Zorvello
