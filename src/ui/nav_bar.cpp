/*
 * Draws the row of tabs and keeps their look in step with the game. Build creates the nodes and
 * stores them, and Refresh then only repaints them from the model and the open menu. Tabs, dots,
 * names, icons, positions and the due flags share one index, so reordering the tabs means changing
 * all of them together.
 */
#include "ui/nav_bar.h"

#include "model/queries.h"

namespace Zorvello {
namespace {

const std::array<std::string, 4> Names{"Casas", "Cajas", "Mejoras", "Mercado"};
const std::array<std::string, 4> Icons{"nav-paw", "nav-box", "nav-tools", "nav-shop"};
constexpr std::array<float, 4> TabX{15, 220, 425, 628};

}  // namespace

const std::array<std::string, 4> NavBar::Menus{"houses", "boxes", "upgrades", "market"};

void NavBar::Build(Node* parent) {
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        Node* tab = kit.Piece(parent, "ui16/tab", TabX[i], 0, 198, 150);
        tab->name = "Tab " + Menus[i];
        kit.Piece(tab, "ui16/" + Icons[i], 61, 20, 76, 64);
        kit.Text(tab, Names[i], 22, 86, 154, 40, 30, Palette::White, Align::MiddleCenter, true);
        kit.Tap(tab, [this, i] { host.Open(host.OpenMenu() == Menus[i] ? "" : Menus[i]); });
        tabs_[i] = tab;
        dots_[i] = kit.Piece(parent, "ui16/dot-red", TabX[i] + 150, 16, 30, 30);
        dots_[i]->name = "Dot " + Menus[i];
    }
}

void NavBar::Refresh() {
    // Before Build has run there are no nodes to paint.
    if (!tabs_[0]) return;
    const PurroModel& m = model;
    const double fish = m.S.fish;
    std::array<bool, 4> due{};
    // An open class lights the first dot in one of two ways: with a free slot the price of a cat
    // counts, with none left the price of expanding, and that only if the class's entry in the
    // state is set.
    for (int t = 0; t < CatClasses; ++t) {
        if (!ClassOpen(m, t)) continue;
        const bool room = m.Population(t) < m.Slots(t);
        if ((room && m.CatCost(t) <= fish) ||
            (!room && m.S.classes[static_cast<std::size_t>(t)] && m.ExpandCost(t) <= fish))
            due[0] = true;
    }
    // Starts at 1, so material 0 never lights the dot.
    for (int mat = 1; mat < MaterialCount; ++mat) {
        if (MaterialUnlock(m, mat) == Unlock::Ready &&
            fish >= PurroModel::MaterialPrices[static_cast<std::size_t>(mat)])
            due[1] = true;
    }
    for (int u = 0; u < UpgradeTracks; ++u) {
        if (m.UpgradeOpen(u) && !m.UpgradeMaxed(u) && fish >= m.UpgradeCost(u)) due[2] = true;
    }
    due[3] = CanChangeMarket(m);
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        const bool active = host.OpenMenu() == Menus[i];
        kit.SetPiece(tabs_[i], active ? "ui16/tab-active" : "ui16/tab", 150);
        // The open menu's own dot stays hidden even when something in it is due.
        dots_[i]->active = !active && due[i];
    }
}

}  // namespace Zorvello
