#include "players/casual.h"

#include <limits>

#include "players/shop.h"

namespace Zorvello::sim {

namespace {
constexpr double TapEvery = 0.25;
constexpr double ShopEvery = 5;
constexpr int MostBuysPerLook = 50;
}  // namespace

double CasualPlayer::Act(PurroModel& m) {
    const double now = m.S.time;
    if (!started_) {
        started_ = true;
        lastTime_ = now;
        lastSold_ = m.S.sold;
    }
    bool arrived = false;
    if (double away = visits_.Away(now, arrived); away > 0) return away;
    if (arrived) {
        // What was earned since the last visit began is the income to judge by.
        markTime_ = lastTime_;
        markSold_ = lastSold_;
        lastTime_ = now;
        lastSold_ = m.S.sold;
        nextTap_ = nextShop_ = now;
    }
    if (now >= nextTap_) {
        nextTap_ = now + TapEvery;
        for (const Rival& r : m.S.rivals) {
            if (r.state != RivalFleeing) {
                m.Repel(r.id);
                break;
            }
        }
    }
    if (now >= nextShop_) {
        nextShop_ = now + ShopEvery;
        Shop(m);
    }
    return 0;
}

double CasualPlayer::Income(const PurroModel& m) const {
    double span = m.S.time - markTime_;
    return span > 1 ? (m.S.sold - markSold_) / span : 0;
}

void CasualPlayer::Shop(PurroModel& m) {
    // The market menu's button is live once the goal is met and no wheel result is pending.
    if (m.S.sold >= m.Target() && m.S.wheelReward < 0 && m.ChangeMarket()) {
        markTime_ = lastTime_ = m.S.time;
        markSold_ = lastSold_ = 0;
        return;
    }
    if (m.WheelReady()) m.Spin(false);
    if (const int size = SizeToDrop(m); size != m.S.size) m.SelectSize(SizeIndex(size));
    // Whatever is not yet affordable is judged by the wait to afford it too, so a far better
    // offer is saved for rather than a poor one bought now. An unknown income still ranks the
    // affordable offers by price over gain.
    const double income = std::max(Income(m), 1e-3);
    for (int n = 0; n < MostBuysPerLook; ++n) {
        const Offer* best = nullptr;
        double bestTime = std::numeric_limits<double>::infinity();
        std::vector<Offer> offers = Offers(m);
        for (const Offer& o : offers) {
            double gain = Gain(m, o);
            if (!(gain > 0)) continue;
            double wait = std::max(0.0, o.price - m.S.fish) / income;
            double time = wait + Payback(o.price, gain, income);
            if (time < bestTime) {
                bestTime = time;
                best = &o;
            }
        }
        if (!best || best->price > m.S.fish || !Take(m, *best)) return;
    }
}

}  // namespace Zorvello::sim
