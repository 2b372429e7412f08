// The navigation bar: four tabs that open their menus (or close the open one), each with a red
// dot while something in it is affordable.

#include "game/purro_game.h"

namespace Zorvello {

// Index i means the same tab in these three tables, in `TabX`, `tabs` and `tabDots`, and in the
// refresh action's `due`, where 0 is houses and 3 the market. Moving a tab means moving all of
// them together.
const std::array<std::string, 4> PurroGame::TabMenus{"houses", "boxes", "upgrades", "market"};
const std::array<std::string, 4> PurroGame::TabNames{"Casas", "Cajas", "Mejoras", "Mercado"};
const std::array<std::string, 4> PurroGame::TabIcons{"nav-paw", "nav-box", "nav-tools", "nav-shop"};

void PurroGame::BuildNav() {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        Node* tab = kit.Piece(navBar, "ui16/tab", TabX[i], 0, 198, 150);
        kit.Piece(tab, "ui16/" + TabIcons[i], 61, 20, 76, 64);
        kit.Text(tab, TabNames[i], 22, 86, 154, 40, 30, Palette::White, Align::MiddleCenter, true);
        // The open menu is compared at tap time, so one handler serves both cases: with "boxes"
        // open, its own tab passes an empty name and the other tabs pass theirs.
        kit.Tap(tab, [this, i] { Open(menu == TabMenus[i] ? "" : TabMenus[i]); });
        tabs[i] = tab;
        tabDots[i] = kit.Piece(navBar, "ui16/dot-red", TabX[i] + 150, 16, 30, 30);
    }

    hudLive.push_back([this] {
        if (!Model) return;
        const PurroModel& m = *Model;
        const GameState& s = m.S;
        const double fish = s.fish;
        std::array<bool, 4> due{};
        for (int t = 0; t < CatClasses; ++t) {
            const auto c = static_cast<std::size_t>(t);
            if (!m.ClassOpen(t)) continue;
            // A class with a free slot is judged by the price of a cat, a full one by the price of
            // expanding. At 4 cats in 4 slots the cat's price no longer counts, and `classes[c]`
            // must be set as well.
            const bool room = m.Population(t) < m.Slots(t);
            if ((room && m.CatCost(t) <= fish) ||
                (!room && s.classes[c] && m.ExpandCost(t) <= fish))
                due[0] = true;
        }
        for (std::size_t mat = 1; mat < MaterialCount; ++mat) {
            if (m.MaterialUnlock(static_cast<int>(mat)) == PurroModel::Unlock::Ready &&
                fish >= PurroModel::MaterialPrices[mat])
                due[1] = true;
        }
        for (int u = 0; u < UpgradeTracks; ++u) {
            if (m.UpgradeOpen(u) && !m.UpgradeMaxed(u) && fish >= m.UpgradeCost(u)) due[2] = true;
        }
        due[3] = m.CanChangeMarket();
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            const bool active = menu == TabMenus[i];
            kit.SetPiece(tabs[i], active ? "ui16/tab-active" : "ui16/tab", 150);
            // The open menu's dot stays off even when something is due.
            tabDots[i]->active = !active && due[i];
        }
    });
}

}  // namespace Zorvello
