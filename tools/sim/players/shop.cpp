/*
 * Turns the state of the model into a list of purchases, rates them and carries one out. Offers
 * lists what is open now with its price, Gain estimates the share it adds to the income, Payback
 * turns price and share into seconds, and Take buys through the model. Nothing is kept between
 * calls, so the list has to be made anew after a purchase, when prices and conditions may have
 * changed. An offer's index has a meaning only together with its goods.
 */
#include "players/shop.h"

#include <cmath>
#include <limits>

namespace Zorvello::sim {

namespace {

// The index must not be negative: the cast would turn -1 into a huge one. BoxValue therefore tests
// `unlock > 0` before using it.
std::size_t At(int i) { return static_cast<std::size_t>(i); }

int TotalForce(const GameState& s) {
    int force = 0;
    for (const Helper& h : s.helpers) force += Force[At(h.type)];
    return force;
}

// The share of the alley's force held by cats strong enough for boxes of `sizeValue`.
double AbleShare(const GameState& s, int sizeValue) {
    int able = 0;
    for (const Helper& h : s.helpers)
        if (Force[At(h.type)] >= sizeValue) able += Force[At(h.type)];
    int total = TotalForce(s);
    // An alley without cats gives 0 instead of a division by zero.
    return total > 0 ? static_cast<double>(able) / total : 0;
}

bool SomeCatBreaks(const GameState& s, int sizeIndex) {
    return AbleShare(s, Sizes[At(sizeIndex)]) > 0;
}

// Value of the average box's junk relative to cardboard at its base value, over the can's
// material chances; `unlock` counts that material as unlocked.
double BoxValue(const PurroModel& m, int unlock) {
    std::array<int, MaterialCount> chances = m.BoxChances();
    // An unlock is modelled as nine points of chance moving from material 0 to the new one. With
    // -1, or a material already owned, the chances stay as the model gives them.
    if (unlock > 0 && !m.S.materials[At(unlock)]) {
        chances[At(unlock)] += 9;
        chances[0] -= 9;
    }
    double value = 0;
    // Each material counts double the one before, so material 3 weighs 8 times material 0 before
    // its bonus.
    for (int i = 0; i < MaterialCount; ++i)
        value += chances[At(i)] * std::ldexp(1.0, i) * m.MaterialBonus(i);
    return value;
}

// Relative gain of one more step on an effect of `step` per level at `level`: 1 + step (L + 1)
// over 1 + step L.
double Step(double step, int level) { return step / (1 + step * level); }

}  // namespace

std::vector<Offer> Offers(const PurroModel& m) {
    const GameState& s = m.S;
    std::vector<Offer> offers;
    for (int type = 0; type < CatClasses; ++type) {
        // Class 0 can be recruited from the start; class n needs the flag of class n - 1, while
        // its house needs the flag of class n itself.
        bool open = type == 0 || s.classes[At(type - 1)];
        if (open && m.Population(type) < m.Slots(type))
            offers.push_back({Goods::Cat, type, m.CatCost(type)});
        if (s.classes[At(type)]) offers.push_back({Goods::House, type, m.ExpandCost(type)});
    }
    for (int track = 0; track < UpgradeTracks; ++track)
        if (m.UpgradeOpen(track) && !m.UpgradeMaxed(track))
            offers.push_back({Goods::Upgrade, track, m.UpgradeCost(track)});
    // Materials open in order: only one whose predecessor is owned is offered.
    for (int type = 1; type < MaterialCount; ++type)
        if (!s.materials[At(type)] && s.materials[At(type - 1)])
            offers.push_back({Goods::Material, type, PurroModel::MaterialPrices[At(type)]});
    for (int type = 0; type < MaterialCount; ++type)
        if (s.materials[At(type)])
            offers.push_back({Goods::MaterialValue, type, m.MaterialUpgradeCost(type)});
    // Sizes need no predecessor, only at least one cat with the force to break them.
    for (int index = 1; index < SizeCount; ++index)
        if (!s.sizes[At(index)] && SomeCatBreaks(s, index))
            offers.push_back({Goods::Size, index, PurroModel::SizePrices[At(index)]});
    return offers;
}

bool Take(PurroModel& m, const Offer& o) {
    switch (o.goods) {
        case Goods::Cat: return m.Recruit(o.index);
        case Goods::House: return m.Expand(o.index);
        case Goods::Upgrade: return m.Upgrade(o.index);
        case Goods::Material: return m.UnlockMaterial(o.index);
        case Goods::MaterialValue: return m.UpgradeMaterialValue(o.index);
        case Goods::Size:
            return m.UnlockSize(o.index) && m.SelectSize(o.index);
    }
    return false;
}

std::string OfferName(Goods goods, int index) {
    // In the order of the Goods enumerators, which index it; a new kind needs its name at the same
    // place.
    static constexpr std::array<const char*, 6> Names{"cat",      "house", "upgrade",
                                                      "material", "value", "size"};
    return std::string(Names[static_cast<std::size_t>(goods)]) + " " + std::to_string(index);
}

double Gain(const PurroModel& m, const Offer& o) {
    const GameState& s = m.S;
    int closed = 0;
    for (const Box& b : s.boxes) closed += b.state == BoxClosed;
    // Boxes piling up mean the cats are the limit; otherwise the can is.
    bool catsShort = closed >= 5;
    double work = catsShort ? 1.0 : 0.3;
    double supply = catsShort ? 0.1 : 1.0;
    // At least 1, so that an alley without cats does not divide by zero.
    double force = std::max(1, TotalForce(s));
    int level = o.goods == Goods::Upgrade ? s.upgrades[At(o.index)] : 0;
    switch (o.goods) {
        case Goods::Cat: return work * Force[At(o.index)] / force;
        case Goods::House: {
            // Worth only the cat it makes room for, at the price of both.
            if (m.Population(o.index) < m.Slots(o.index)) return 0;
            double cat = work * Force[At(o.index)] / force;
            // Scaled so that Payback, which sees the house's price alone, gives the time for both.
            // A house at 300 and a cat at 100 keep 3/4 of the gain, and 300 / 0.75 is 400.
            return cat * o.price / (o.price + m.CatCost(o.index));
        }
        case Goods::Upgrade:
            switch (o.index) {
                case 0: return work * Step(0.1, level);
                case 1: return 0.9 * Step(0.1, level);  // cartons are the other tenth
                // With cats short, size 4 at level 1 gives 0.5 / 2 = 0.25; at size 2 the level
                // already reaches the size and only 0.05 / 2 is left.
                case 2: return (s.size > level + 1 ? 0.5 * work : 0.05) / (level + 1);
                case 3: return supply * Step(0.15, level);
                case 4: {
                    int room = 0, slots = 0;
                    for (int t = 0; t < CatClasses; ++t) {
                        if (!s.classes[At(t)]) continue;
                        room += std::max(0, m.Slots(t) - m.Population(t));
                        slots += m.Slots(t);
                    }
                    return slots > 0 ? work * 0.02 * room / slots : 0;
                }
                case 5: return 0.5 * work * Step(0.25, level);
                case 6: return supply * Step(0.05, level);
                case 7: return 0.01 * Step(0.2, level);  // boosts run a small part of the time
                case 8: return 0.5 * work * Step(0.18, level);
                default: return 0;
            }
        case Goods::Material:
            return (BoxValue(m, o.index) / BoxValue(m, -1) - 1) * (catsShort ? 0.3 : 1.0);
        case Goods::MaterialValue: {
            std::array<int, MaterialCount> chances = m.BoxChances();
            double share = chances[At(o.index)] * std::ldexp(1.0, o.index) *
                           m.MaterialBonus(o.index) / BoxValue(m, -1);
            return 0.9 * share * Step(0.25, s.materialValues[At(o.index)]);
        }
        case Goods::Size: {
            int value = Sizes[At(o.index)];
            // When the can is the limit, doubling the size with every cat able gives 1 x (1 x (2 -
            // 1) + 0.1 x 0.3) = 1.03.
            if (value <= s.size || AbleShare(s, value) < 0.5) return 0;
            // More junk per drop when the can is the limit; fewer walks when the cats are.
            return AbleShare(s, value) *
                   (supply * (static_cast<double>(value) / s.size - 1) + 0.1 * work);
        }
    }
    return 0;
}

double Payback(double price, double gain, double income) {
    double added = gain * income;
    // The negated test also sends NaN to infinity. Otherwise a price of 100 at gain 0.1 and income
    // 5 takes 100 / 0.5 = 200 seconds.
    if (!(added > 0)) return std::numeric_limits<double>::infinity();
    return price / added;
}

int SizeToDrop(const PurroModel& m) {
    // Searched from the top index down and stopped at the first match, which is the largest only
    // while Sizes ascends.
    for (int i = SizeCount - 1; i >= 0; --i)
        if (m.S.sizes[At(i)] && AbleShare(m.S, Sizes[At(i)]) >= 0.5) return Sizes[At(i)];
    return m.S.size;
}

}  // namespace Zorvello::sim
