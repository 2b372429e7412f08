#include <algorithm>
#include <cmath>

#include "model/model.h"
#include "model/queries.h"

namespace Zorvello {

namespace {
constexpr Point UnlockPoint{160, 270};
constexpr Point GemPoint{160, 280};
constexpr std::array<double, MaterialCount> MaterialValueBase{20, 60, 200, 1000, 5000, 20000};
}  // namespace

double PurroModel::MaterialUpgradeCost(int type) const {
    return std::ceil(MaterialValueBase[Index(type)] *
                     std::pow(MaterialGrowth, S.materialValues[Index(type)]));
}

// Materials unlock in order; cardboard is always open.
bool PurroModel::DoUnlockMaterial(int type) {
    if (type < 1 || type >= MaterialCount) return false;
    if (MaterialUnlock(*this, type) != Unlock::Ready) return false;
    if (!Pay(MaterialPrices[Index(type)], UnlockPoint)) return false;
    S.materials[Index(type)] = true;
    RaiseSfx("unlock", type);
    return true;
}

bool PurroModel::DoUpgradeMaterialValue(int type) {
    if (type < 0 || type >= MaterialCount || !S.materials[Index(type)]) return false;
    if (!Pay(MaterialUpgradeCost(type), UnlockPoint)) return false;
    S.materialValues[Index(type)] += 1;
    RaiseSfx("buy", 0);
    return true;
}

// Strength is the only gate: a size opens while some cat (hidden or not) can break it.
bool PurroModel::DoUnlockSize(int index) {
    if (SizeUnlock(*this, index) != Unlock::Ready) return false;
    if (!Pay(SizePrices[Index(index)], UnlockPoint)) return false;
    S.sizes[Index(index)] = true;
    RaiseSfx("unlock", 0);
    return true;
}

bool PurroModel::DoSelectSize(int index) {
    if (index < 0 || index >= SizeCount || !S.sizes[Index(index)]) return false;
    S.size = Sizes[Index(index)];
    return true;
}

// A fresh alley in the next market. Kept: gems, album, outfits, the wheel's next free time, a
// running truce and guard, the settings and the clock; everything else starts over.
bool PurroModel::DoChangeMarket() {
    if (!CanChangeMarket(*this)) return false;

    GameState next;
    next.gems = S.gems;
    next.market = S.market + 1;
    next.album = std::move(S.album);
    next.outfits = std::move(S.outfits);
    next.equipped = std::move(S.equipped);
    next.wheelAt = S.wheelAt;
    next.rng = S.rng;
    next.shieldUntil = S.shieldUntil;
    next.time = S.time;
    next.guardUntil = S.guardUntil;
    next.sound = S.sound;
    next.haptics = S.haptics;
    next.reducedMotion = S.reducedMotion;

    // Both draws advance the old record only; the new one keeps the stream as copied above.
    float r1 = Random();
    float r2 = Random();
    next.nextPancha = next.time + 180.0 + static_cast<double>(r1 * 120.0f);
    next.nextRival = next.time + 180.0 + static_cast<double>(r2 * 60.0f);

    S = std::move(next);
    AddHelper(0);
    Dispense(-1);
    RaiseSfx("market", S.market);
    if (Changed) Changed();
    return true;
}

// An owned outfit is put on free of charge; several classes may wear the same one.
bool PurroModel::DoBuyOutfit(const std::string& id, int type) {
    const OutfitDef* def = nullptr;
    for (const OutfitDef& o : Catalog.outfits) {
        if (o.id == id) {
            def = &o;
            break;
        }
    }
    if (!def || type < 0 || type >= CatClasses) return false;
    if (std::find(S.outfits.begin(), S.outfits.end(), id) == S.outfits.end()) {
        if (S.gems < def->price) return false;
        S.gems -= def->price;
        S.outfits.push_back(id);
        RaiseSfx("outfit", type);
        if (Currency) Currency(def->price, GemPoint, false, true);
    }
    S.equipped[Index(type)] = id;
    if (Changed) Changed();
    return true;
}

bool PurroModel::DoTakeOffOutfit(int type) {
    if (type < 0 || type >= CatClasses || S.equipped[Index(type)].empty()) return false;
    S.equipped[Index(type)].clear();
    if (Changed) Changed();
    return true;
}

}  // namespace Zorvello
