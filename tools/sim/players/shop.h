#pragma once

// What the menus offer for fish, and a player's rule of thumb for what each offer is worth.

#include <string>
#include <vector>

#include "model/model.h"

namespace Zorvello::sim {

enum class Goods { Cat, House, Upgrade, Material, MaterialValue, Size };

struct Offer {
    Goods goods = Goods::Cat;
    int index = 0;  // cat class, upgrade track, material or size index
    double price = 0;
};

// Every purchase the houses, upgrades and boxes menus offer now, affordable or not.
std::vector<Offer> Offers(const PurroModel& model);

// Buys through the model's operation; a size bought is also selected, as the boxes menu does.
bool Take(PurroModel& model, const Offer& offer);

// A short name for tables: "cat 0", "house 2", "upgrade 3", "material 1", "value 0", "size 2".
std::string OfferName(Goods goods, int index);

// The share by which the offer should raise the income, judged from the effect its menu states
// and from what the alley shows: boxes waiting for cats say the cats are short, an alley that
// waits for the can says the supply is. An estimate, not a measurement; 0 for no gain.
double Gain(const PurroModel& model, const Offer& offer);

// Seconds for an offer to earn its price back at `income` fish per second: price / (gain x
// income); infinite when the offer or the income gives nothing.
double Payback(double price, double gain, double income);

// The largest owned size that the cats holding at least half the alley's force can break; the
// selected size when no owned size qualifies.
int SizeToDrop(const PurroModel& model);

}  // namespace Zorvello::sim
