/*
 * Plays the game by calling the model's actions on two timers, one for taps and one for shopping.
 * Both compare against the model's own time, so the pace follows the simulation and not the wall
 * clock. A tap turn takes at most one action, trying rivals, then the can, then a closed box. A
 * shop turn either changes market or goes on to the wheel, the box size and a run of purchases
 * through BuyCheapest.
 */
#include "autoplay.h"

#include <functional>

namespace Zorvello {

namespace {
constexpr double TapEvery = 0.25;  // about four taps a second, like a busy thumb
constexpr double ShopEvery = 1.0;
constexpr std::size_t BoxesWorthTapping = 40;

bool SomeCatBreaks(const GameState& s, int sizeIndex) {
    for (const Helper& h : s.helpers)
        if (Force[static_cast<std::size_t>(h.type)] >= Sizes[static_cast<std::size_t>(sizeIndex)])
            return true;
    return false;
}
}  // namespace

void AutoPlayer::Act(PurroModel& m) {
    if (m.S.time >= nextTap_) {
        // Counts from the current time, so a long step causes one tap and no catching up: a jump
        // from 0 to 1 s taps once and waits until 1.25.
        nextTap_ = m.S.time + TapEvery;
        Tap(m);
    }
    if (m.S.time >= nextShop_) {
        nextShop_ = m.S.time + ShopEvery;
        Shop(m);
    }
}

void AutoPlayer::Tap(PurroModel& m) {
    for (const Rival& r : m.S.rivals) {
        if (r.state != RivalFleeing) {
            m.Repel(r.id);
            return;  // one tap per turn
        }
    }
    if (m.S.boxes.size() < BoxesWorthTapping && m.CanDispense()) {
        m.DispenseFromCan();
        return;
    }
    for (const Box& b : m.S.boxes) {
        if (b.state == BoxClosed) {
            m.Hit(b.id, 1, -1);
            return;
        }
    }
}

void AutoPlayer::Shop(PurroModel& m) {
    if (m.S.sold >= m.Target() && m.S.wheelReward < 0) {
        m.ChangeMarket();
        // Nothing is bought in the turn that changes market; shopping resumes at the next one.
        return;
    }
    if (m.WheelReady()) m.Spin(false);
    // Drop the largest size some cat can break.
    for (int i = SizeCount - 1; i >= 0; --i) {
        if (m.S.sizes[static_cast<std::size_t>(i)] && SomeCatBreaks(m.S, i)) {
            // Searching from the top makes the first match the largest, and a size already
            // selected is not selected again.
            if (m.S.size != Sizes[static_cast<std::size_t>(i)]) m.SelectSize(i);
            break;
        }
    }
    // At most 20 purchases a turn, ending early once BuyCheapest returns false.
    for (int n = 0; n < 20 && BuyCheapest(m); ++n) {
    }
}

// Buys the cheapest purchase that the player can afford now; false when there is none.
bool AutoPlayer::BuyCheapest(PurroModel& m) {
    const GameState& s = m.S;
    double bestPrice = 0;
    std::function<bool()> best;
    auto consider = [&](double price, std::function<bool()> buy) {
        // The strict comparison keeps the first of equal prices, so the order of the loops below
        // decides ties.
        if (price <= s.fish && (!best || price < bestPrice)) {
            bestPrice = price;
            best = std::move(buy);
        }
    };
    for (int type = 0; type < CatClasses; ++type) {
        std::size_t t = static_cast<std::size_t>(type);
        // The first class is open from the start; a later one needs the class before it.
        bool open = type == 0 || s.classes[t - 1];
        if (open && m.Population(type) < m.Slots(type))
            consider(m.CatCost(type), [&m, type] { return m.Recruit(type); });
        if (s.classes[t] && m.Population(type) >= m.Slots(type))
            consider(m.ExpandCost(type), [&m, type] { return m.Expand(type); });
    }
    for (int track = 0; track < UpgradeTracks; ++track)
        if (m.UpgradeOpen(track) && !m.UpgradeMaxed(track))
            consider(m.UpgradeCost(track), [&m, track] { return m.Upgrade(track); });
    // Starts at 1 because each material depends on the one before it.
    for (int type = 1; type < MaterialCount; ++type) {
        std::size_t t = static_cast<std::size_t>(type);
        if (!s.materials[t] && s.materials[t - 1])
            consider(PurroModel::MaterialPrices[t], [&m, type] { return m.UnlockMaterial(type); });
    }
    for (int type = 0; type < MaterialCount; ++type)
        if (s.materials[static_cast<std::size_t>(type)])
            consider(m.MaterialUpgradeCost(type),
                     [&m, type] { return m.UpgradeMaterialValue(type); });
    for (int index = 1; index < SizeCount; ++index)
        if (!s.sizes[static_cast<std::size_t>(index)] && SomeCatBreaks(s, index))
            consider(PurroModel::SizePrices[static_cast<std::size_t>(index)],
                     [&m, index] { return m.UnlockSize(index); });
    // Testing best first matters, as calling an empty std::function throws. A purchase that
    // returns false also ends the run in Shop.
    return best && best();
}

}  // namespace Zorvello
