/*
 * Computes the effects from the game time passed in, keeping no state of its own. AddFlight is the
 * one function that changes the list of flights; the others derive star looks, coin counts,
 * positions and the shown balance from their arguments. The airborne count and the shown balance
 * use the same coin count and stagger, so coins and counters stay in step.
 */
#include "presentation/effect_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/model.h"

namespace Zorvello::Alley {

StarLook LookOfStar(double t, double at, float spin, bool reducedMotion) {
    const float u = static_cast<float>((t - at) / StarLife);
    // Written as a negation so that NaN also gives an invisible star.
    if (!(u >= 0 && u < 1)) return {};
    StarLook look;
    look.visible = true;
    look.scale = reducedMotion ? 1.0f : 0.55f + 0.6f * std::sqrt(u);
    look.rotation = reducedMotion ? spin : spin + 35 * u;
    look.alpha = 1 - u * u;
    return look;
}

Point StarPoint(const Box& b, float aspect, float jitter) {
    // A type outside the table uses its nearest end.
    const float top = BoxTop[static_cast<std::size_t>(std::clamp(b.type, 0, MaterialCount - 1))];
    return {b.x + jitter, b.y - 0.7f * top * PurroModel::BoxSize(b) * aspect};
}

int CoinCount(double amount) {
    const double n = std::ceil(std::log2(amount + 1));
    if (!(n >= 1)) return 1;  // also a negative or undefined amount
    // The cap is tested before the cast, so an infinite amount never reaches the integer
    // conversion.
    return n >= MaxCoins ? MaxCoins : static_cast<int>(n);
}

int CoinCount(const Flight& f) {
    // The inner max keeps the upper bound from falling below 1, which clamp requires.
    return std::clamp(CoinCount(f.amount), 1, std::max(1, f.coins));
}

int Airborne(const std::vector<Flight>& flights, double t) {
    int n = 0;
    for (const Flight& f : flights) {
        const int c = CoinCount(f);
        // Coins still waiting to start have negative progress and count too.
        for (int i = 0; i < c; ++i) n += CoinProgress(f, i, t) < 1;
    }
    return n;
}

void AddFlight(std::vector<Flight>& flights, Flight f, double t) {
    f.at = t;
    if (f.earn) {
        for (auto it = flights.rbegin(); it != flights.rend(); ++it) {
            if (!it->earn || it->gem != f.gem) continue;
            if (t - it->at < MergeWindow) {
                // The flight keeps its start time and coin cap; only its amount grows.
                it->amount += f.amount;
                return;
            }
            break;
        }
    }
    // With 8 coins in the air the new flight may use 4; at 12 or more it still gets 1.
    f.coins = std::clamp(MostAirborne - Airborne(flights, t), 1, MaxCoins);
    flights.push_back(f);
}

double CoinProgress(const Flight& f, int i, double t) {
    return (t - f.at - CoinStagger * i) / CoinFlight;
}

Host::Vec2 CoinCenter(Host::Vec2 from, Host::Vec2 to, int i, int c, double d) {
    // Easing runs from 0 to 1 while lift is 0 at both ends, so every coin starts exactly at `from`
    // and lands exactly at `to`.
    const float e = static_cast<float>(d * d * (3 - 2 * d));
    const float lift = static_cast<float>(std::sin(std::numbers::pi * d));
    const float side = (static_cast<float>(i) - static_cast<float>(c) / 2) * 6 * lift;
    const float rise = lift * static_cast<float>(34 + 7 * (i % 3));
    return {from.x + (to.x - from.x) * e + side, from.y + (to.y - from.y) * e - rise};
}

double ShownBalance(const std::vector<Flight>& flights, double balance, double t, bool gem) {
    for (const Flight& f : flights) {
        if (f.gem != gem) continue;
        const int c = CoinCount(f);
        // An earned coin counts once it lands; a spent one as soon as it leaves.
        const double travel = f.earn ? CoinFlight : 0;
        int q = 0;
        // For 100 earned, 7 coins fly; after 0.7 s only the first has landed, so q is 6 and about
        // 85.7 is held back.
        for (int i = 0; i < c; ++i) q += t - f.at < travel + CoinStagger * i;
        const double share = f.amount * q / c;
        balance += f.earn ? -share : share;
    }
    return std::max(0.0, balance);
}

}  // namespace Zorvello::Alley
