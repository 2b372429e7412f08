/*
 * Computes the prices, sale multipliers and limits of the game's economy from the state S, and
 * carries out the purchases that change it. Each purchase checks its limits first, then hands a
 * freshly computed cost to Pay, and raises its counter only once Pay has taken the fish. Since
 * prices grow with those same counters, every success makes the next purchase of that kind dearer.
 * Earn is the counterpart of Pay and also adds to the running total S.sold.
 */
#include <algorithm>
#include <cmath>

#include "model/kept.h"
#include "model/model.h"
#include "model/queries.h"

namespace Zorvello {

namespace {
// The exponent of the goal and the multiplier stops growing here; the market count does not.
int PriceMarket(int market) {
    return std::min(market, 120);
}
}  // namespace

double PurroModel::CatCost(int type) const {
    // The exponent is the purchase count, not the population: a cat added through AddHelper alone
    // leaves the price as it was.
    return std::ceil(CatPrices[Index(type)] * std::pow(CatGrowth, S.purchases[Index(type)]));
}

double PurroModel::ExpandCost(int type) const {
    if (S.houseLevels[Index(type)] >= LastHouseLevel) return HUGE_VAL;  // which Pay refuses
    return std::ceil(CatPrices[Index(type)] * 4.0 *
                     std::pow(ExpandGrowth, S.houseLevels[Index(type)]));
}

double PurroModel::UpgradeCost(int track) const {
    return std::ceil(UpgradePrices[Index(track)] *
                     std::pow(UpgradeGrowth, S.upgrades[Index(track)]));
}

int PurroModel::Population(int type) const {
    auto count = [&](int t) {
        int n = 0;
        for (const Helper& h : S.helpers)
            if (h.type == t) ++n;
        return n;
    };
    if (type < 0 || type >= CatClasses) return count(type);
    ClassCounts& counts = kept_->classCounts;
    // The counts for all classes are rebuilt together, and only when the list's change count has
    // moved; repeated calls in between cost one lookup.
    if (counts.at != S.helpers.Changes()) {
        counts.cats.fill(0);
        for (const Helper& h : S.helpers)
            if (h.type >= 0 && h.type < CatClasses) ++counts.cats[Index(h.type)];
        counts.at = S.helpers.Changes();
    }
#ifndef NDEBUG
    if (counts.cats[Index(type)] != count(type)) KeptReferenceChanged("a cat's class");
#endif
    return counts.cats[Index(type)];
}

int PurroModel::Slots(int type) const {
    // Level 0 gives 3 places, level 2 gives 7.
    return 2 * S.houseLevels[Index(type)] + 3;
}

bool PurroModel::UpgradeOpen(int track) const {
    return track >= 0 && track < UpgradeTracks && S.market >= UpgradeMarket[Index(track)];
}

bool PurroModel::UpgradeMaxed(int track) const {
    if (track < 0 || track >= UpgradeTracks) return false;
    int cap = UpgradeCap[Index(track)];
    // A cap of zero or less means the track has no limit.
    return cap > 0 && S.upgrades[Index(track)] >= cap;
}

double PurroModel::Target() const {
    return MarketGoal * std::pow(GoalGrowth, PriceMarket(S.market));
}

double PurroModel::MarketMultiplier() const {
    return MultiplierAt(S.market);
}

double PurroModel::MultiplierAt(int market) {
    return std::pow(4.0, PriceMarket(market));
}

// The neon boost replaces the sale boost; the two never stack.
double PurroModel::SaleMultiplier() const {
    double m = MarketMultiplier();
    // At market 2 the base is 16: neon makes it 160, a sale 32, and both together still 160.
    if (S.neonUntil > S.time) return m * 10.0;
    if (S.time < S.saleUntil) return m * 2.0;
    return m;
}

float PurroModel::BoostScale() const {
    return 1.0f + 0.2f * static_cast<float>(S.upgrades[TrackLongBoosts]);
}

double PurroModel::MaterialBonus(int type) const {
    return 1.0 + MaterialValueStep * S.materialValues[Index(type)];
}

// Up to 1e-8 above the balance is still paid; the clamp then leaves exactly 0.
bool PurroModel::Pay(double amount, Point target) {
    // NaN and infinity are refused here without the deny sound, which is kept for a balance that
    // is too small.
    if (amount < 0 || !std::isfinite(amount)) return false;
    if (amount > S.fish + 1e-8) {
        RaiseSfx("deny", 0);
        return false;
    }
    S.fish = std::max(0.0, S.fish - amount);
    if (Currency) Currency(amount, target, false, false);
    if (Changed) Changed();
    return true;
}

void PurroModel::Earn(double amount, Point origin) {
    // Written as a negation so that NaN is turned away too, before it can spoil both totals.
    if (!(amount > 0)) return;
    S.fish += amount;
    S.sold += amount;
    if (Currency) Currency(amount, origin, true, false);
}

// Adds a cat at its house without paying or checking anything.
Helper& PurroModel::AddHelper(int type) {
    Helper h;
    h.id = ++S.sequence;
    h.type = type;
    Point home = Home(type);
    h.x = home.x;
    h.y = home.y;
    // DoExpand requires this flag, so a house can grow only after its class has had a cat.
    S.classes[Index(type)] = true;
    return S.helpers.Add(std::move(h));
}

bool PurroModel::DoRecruit(int type) {
    if (type < 0 || type >= CatClasses) return false;
    if (Population(type) >= Slots(type)) return false;
    if (!ClassOpen(*this, type)) return false;
    // Pay comes last among the checks because it takes the fish at once and nothing gives them
    // back.
    if (!Pay(CatCost(type), Home(type))) return false;
    S.purchases[Index(type)] += 1;
    AddHelper(type);
    RaiseSfx("recruit", type);
    return true;
}

bool PurroModel::DoExpand(int type) {
    if (type < 0 || type >= CatClasses || !S.classes[Index(type)]) return false;
    if (!Pay(ExpandCost(type), Home(type))) return false;
    S.houseLevels[Index(type)] += 1;
    RaiseSfx("buy", 0);
    return true;
}

bool PurroModel::DoUpgrade(int track) {
    // UpgradeOpen must run first: it rejects a track out of range, for which UpgradeMaxed returns
    // false.
    if (!UpgradeOpen(track) || UpgradeMaxed(track)) return false;
    if (!Pay(UpgradeCost(track), {160, 280})) return false;
    S.upgrades[Index(track)] += 1;
    RaiseSfx("buy", 0);
    return true;
}

}  // namespace Zorvello
