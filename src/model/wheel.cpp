#include <algorithm>

#include "model/model.h"
#include "model/queries.h"

namespace Zorvello {

namespace {
constexpr int OutfitReward = 5;
constexpr double ClaimDelay = 2;  // the wheel turns this long before the reward is granted

bool Owned(const std::vector<std::string>& outfits, const std::string& id) {
    return std::find(outfits.begin(), outfits.end(), id) != outfits.end();
}
}  // namespace

bool PurroModel::WheelReady() const {
    return S.wheelReward < 0 && S.time >= S.wheelAt;
}

bool PurroModel::DoSpin(bool rewarded) {
    if (S.wheelReward >= 0) return false;
    if (!rewarded && S.time < S.wheelAt) return false;

    // A draw of exactly 1.0 lands on the last reward.
    int reward = std::min(7, static_cast<int>(Random() * 8.0f));
    S.wheelReward = reward;
    S.wheelClaimAt = S.time + ClaimDelay;
    if (!rewarded) S.wheelAt = S.time + WheelCooldown;

    S.wheelOutfit.clear();
    if (reward == OutfitReward) {
        auto unowned = [&](const OutfitDef& o) { return !Owned(S.outfits, o.id); };
        int count = static_cast<int>(
            std::count_if(Catalog.outfits.begin(), Catalog.outfits.end(), unowned));
        if (count > 0) {
            int pick = std::min(count - 1, static_cast<int>(Random() * static_cast<float>(count)));
            for (const OutfitDef& o : Catalog.outfits) {
                if (unowned(o) && pick-- == 0) {
                    S.wheelOutfit = o.id;
                    break;
                }
            }
        }
    }
    RaiseSfx("wheel_spin", 0);
    return true;
}

void PurroModel::ClaimWheel() {
    if (S.wheelReward < 0 || S.time < S.wheelClaimAt) return;
    int k = S.wheelReward;
    S.wheelReward = -1;
    // Only a damaged save holds another index; it is dropped rather than read past the table.
    if (k >= static_cast<int>(WheelRewards.size())) return;
    S.lastReward = std::string(WheelRewards[Index(k)]);

    const double length = WheelPrizeLength(*this, k);
    auto saleBoost = [&] {
        S.saleUntil = std::max(S.saleUntil, S.time + WheelPrizeLength(*this, WheelSales));
    };
    switch (k) {
        case 0:
            S.speedUntil = std::max(S.speedUntil, S.time + length);
            break;
        case 1:
            saleBoost();
            break;
        case 2:
            // Set, not extended; the next drop then comes within one burst interval.
            S.burstUntil = S.time + length;
            S.autoIn = std::min(S.autoIn, Interval());
            break;
        case 3:
            AddTruce(static_cast<float>(length));
            break;
        case 4:
            AddGuard(static_cast<float>(length));
            break;
        case OutfitReward: {
            // Nothing left to win, bought meanwhile, or gone from the catalog since the spin:
            // the sale boost stands in, so the player still gets something.
            auto def = std::find_if(Catalog.outfits.begin(), Catalog.outfits.end(),
                                    [&](const OutfitDef& o) { return o.id == S.wheelOutfit; });
            if (!S.wheelOutfit.empty() && def != Catalog.outfits.end() &&
                !Owned(S.outfits, S.wheelOutfit)) {
                S.outfits.push_back(S.wheelOutfit);
                S.lastReward = def->name;
            } else {
                saleBoost();
            }
            break;
        }
        case 6:
            S.motorUntil = std::max(S.motorUntil, S.time + length);
            break;
        case 7:
            TriggerPancha(static_cast<float>(length));
            break;
    }
    RaiseSfx("wheel_reward", k);
    if (Changed) Changed();
}

}  // namespace Zorvello
