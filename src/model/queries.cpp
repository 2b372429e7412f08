// The rules the screens ask about, each written once; the operations that buy and unlock use the
// same answers.

#include <algorithm>
#include <cmath>

#include "model/model.h"

namespace Zorvello {

bool PurroModel::ClassOpen(int type) const {
    if (type < 0 || type >= CatClasses) return false;
    return type == 0 || S.classes[Index(type - 1)];
}

PurroModel::Unlock PurroModel::MaterialUnlock(int type) const {
    if (type < 0 || type >= MaterialCount) return Unlock::NeedsEarlier;
    if (S.materials[Index(type)]) return Unlock::Owned;
    return type > 0 && S.materials[Index(type - 1)] ? Unlock::Ready : Unlock::NeedsEarlier;
}

PurroModel::Unlock PurroModel::SizeUnlock(int index) const {
    if (index < 0 || index >= SizeCount) return Unlock::NeedsEarlier;
    if (S.sizes[Index(index)]) return Unlock::Owned;
    return StrongEnough(Sizes[Index(index)]) ? Unlock::Ready : Unlock::NeedsStrength;
}

bool PurroModel::StrongEnough(int sizeValue) const {
    return std::any_of(S.helpers.begin(), S.helpers.end(), [&](const Helper& h) {
        return h.type >= 0 && h.type < CatClasses && Force[Index(h.type)] >= sizeValue;
    });
}

int PurroModel::WeakestBreaker(int sizeValue) {
    for (int t = 0; t < CatClasses; ++t)
        if (Force[Index(t)] >= sizeValue) return t;
    return 0;
}

bool PurroModel::CanChangeMarket() const {
    return S.sold >= Target() && S.wheelReward < 0;
}

double PurroModel::WheelPrizeLength(int prize) const {
    switch (prize) {
        case WheelSpeed:
        case WheelSales:
        case WheelSupply:
            return BoostScale() * WheelBoostSeconds;
        case WheelBurst:
            return BoostScale() * BurstSeconds;
        case WheelTruce:
        case WheelGuard:
            return ProtectionWheel;
        case WheelSweep:
            return BoostScale() * SweepSeconds;
        default:
            return 0;
    }
}

double PurroModel::NextMarketMultiplier() const {
    return MultiplierAt(S.market + 1);
}

double PurroModel::MaterialWorth(int type) const {
    if (type < 0 || type >= MaterialCount) return 0;
    return MaterialFactor(type) * MaterialBonus(type);
}

int PurroModel::HouseNearest(float x) {
    const float step = Home(1).x - Home(0).x;
    const float index = std::nearbyint((x - Home(0).x) / step);
    return static_cast<int>(std::clamp(index, 0.0f, static_cast<float>(CatClasses - 1)));
}

double PurroModel::UpgradeEffect(int track, int level) {
    const double l = level;
    switch (track) {
        case TrackSpeed:
            return 1 + 0.1 * l;
        case TrackJunkValue:
            return 10 * l;
        case TrackBag:
            return l + 1;
        case TrackSupply:
            // As the dispenser computes it, in single precision.
            return 4.0f / (1.0f + 0.15f * static_cast<float>(level));
        case TrackBirths:
            return std::min(50.0, 2 * l);
        case TrackClaws:
            return 25 * l;
        case TrackTwinBoxes:
            return 5 * l;
        case TrackLongBoosts:
            return 20 * l;
        case TrackCritical:
            return 2 * l;
        default:
            return 0;
    }
}

}  // namespace Zorvello
