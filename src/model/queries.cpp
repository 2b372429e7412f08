// The rules the screens ask about, each written once; the operations that buy and unlock use the
// same answers.

#include <algorithm>
#include <cmath>

#include "model/queries.h"

namespace Zorvello {

namespace {
std::size_t Index(int i) {
    // A negative int would turn into a huge index here, so callers check the range first.
    return static_cast<std::size_t>(i);
}
}  // namespace

bool ClassOpen(const PurroModel& m, int type) {
    // Tested before the lookup below: class 3 reads classes[2], and class 0 has no entry before it
    // to read.
    if (type < 0 || type >= CatClasses) return false;
    return type == 0 || m.S.classes[Index(type - 1)];
}

Unlock MaterialUnlock(const PurroModel& m, int type) {
    if (type < 0 || type >= MaterialCount) return Unlock::NeedsEarlier;
    if (m.S.materials[Index(type)]) return Unlock::Owned;
    // The test for type > 0 keeps the lookup from reading index -1. Material 0, if not owned,
    // therefore never becomes Ready.
    return type > 0 && m.S.materials[Index(type - 1)] ? Unlock::Ready : Unlock::NeedsEarlier;
}

Unlock SizeUnlock(const PurroModel& m, int index) {
    if (index < 0 || index >= SizeCount) return Unlock::NeedsEarlier;
    // Ownership is looked at before strength, so a size already unlocked stays Owned even when no
    // remaining cat could break it.
    if (m.S.sizes[Index(index)]) return Unlock::Owned;
    return StrongEnough(m, Sizes[Index(index)]) ? Unlock::Ready : Unlock::NeedsStrength;
}

bool StrongEnough(const PurroModel& m, int sizeValue) {
    return std::any_of(m.S.helpers.begin(), m.S.helpers.end(), [&](const Helper& h) {
        // A helper whose type is out of range is skipped before Force is indexed; with no helpers
        // the answer is false.
        return h.type >= 0 && h.type < CatClasses && Force[Index(h.type)] >= sizeValue;
    });
}

int WeakestBreaker(int sizeValue) {
    // Takes the first class that suffices, which is the weakest only while Force does not fall
    // from one class to the next.
    for (int t = 0; t < CatClasses; ++t)
        if (Force[Index(t)] >= sizeValue) return t;
    // Class 0 is also a genuine answer, so the result alone does not tell that no class suffices.
    return 0;
}

bool CanChangeMarket(const PurroModel& m) {
    // Any reward from 0 up counts as waiting, so prize 0 blocks the change too.
    return m.S.sold >= m.Target() && m.S.wheelReward < 0;
}

double WheelPrizeLength(const PurroModel& m, int prize) {
    switch (prize) {
        case PurroModel::WheelSpeed:
        case PurroModel::WheelSales:
        case PurroModel::WheelSupply:
            return m.BoostScale() * PurroModel::WheelBoostSeconds;
        case PurroModel::WheelBurst:
            return m.BoostScale() * PurroModel::BurstSeconds;
        case PurroModel::WheelTruce:
        case PurroModel::WheelGuard:
            return PurroModel::ProtectionWheel;
        case PurroModel::WheelSweep:
            return m.BoostScale() * PurroModel::SweepSeconds;
        default:
            return 0;
    }
}

double NextMarketMultiplier(const PurroModel& m) {
    return PurroModel::MultiplierAt(m.S.market + 1);
}

double MaterialWorth(const PurroModel& m, int type) {
    if (type < 0 || type >= MaterialCount) return 0;
    return PurroModel::MaterialFactor(type) * m.MaterialBonus(type);
}

int AlbumSize(const PurroModel& m) {
    return static_cast<int>(m.Catalog.items.size());
}

int HouseNearest(float x) {
    const float first = PurroModel::Home(0).x;
    const float step = PurroModel::Home(1).x - first;
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. Clamping follows while the
    // value is still a float, so a far away x cannot overflow the int.
    const float index = std::nearbyint((x - first) / step);
    return static_cast<int>(std::clamp(index, 0.0f, static_cast<float>(CatClasses - 1)));
}

double UpgradeEffect(int track, int level) {
    const double l = level;
    switch (track) {
        case TrackSpeed:
            return 1 + 0.1 * l;
        case TrackJunkValue:
            return 10 * l;
        case TrackBag:
            return l + 1;
        // The interval shrinks ever more slowly and stays above zero: 4 s at level 0, 1.6 s at
        // level 10.
        case TrackSupply:
            // As the dispenser computes it, in single precision.
            return 4.0f / (1.0f + 0.15f * static_cast<float>(level));
        case TrackBirths:
            // The cap is reached at level 25; further levels add nothing.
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
