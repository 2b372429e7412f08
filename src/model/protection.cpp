#include <algorithm>

#include "model/model.h"

namespace Zorvello {

namespace {
constexpr Point GemPoint{160, 280};
}  // namespace

// A running truce is extended by the full amount, a lapsed one starts now, up to a year ahead.
// Rivals sent off by a truce earn no bounty.
void PurroModel::AddTruce(float seconds) {
    S.shieldUntil = std::min(std::max(S.shieldUntil, S.time) + static_cast<double>(seconds),
                             S.time + LongestProtection);
    for (Rival& r : S.rivals)
        if (r.state != RivalFleeing) Flee(r);
    if (Changed) Changed();
}

// Rivals already present are left to Pancha. Stacks like the truce.
void PurroModel::AddGuard(float seconds) {
    S.guardUntil = std::min(std::max(S.guardUntil, S.time) + static_cast<double>(seconds),
                            S.time + LongestProtection);
    if (Changed) Changed();
}

// Pays for an hour of protection; false, changing nothing, when the gems do not suffice.
bool PurroModel::PayProtection(int gems) {
    if (S.gems < gems) return false;
    S.gems -= gems;
    if (Currency) Currency(gems, GemPoint, false, true);
    RaiseSfx("buy", 0);
    return true;
}

bool PurroModel::DoBuyTruce() {
    if (!PayProtection(TruceGems)) return false;
    AddTruce(ProtectionHour);
    return true;
}

bool PurroModel::DoBuyGuard() {
    if (!PayProtection(GuardGems)) return false;
    AddGuard(ProtectionHour);
    return true;
}

// A video's boost is 30 s of double fish from now, never added to a sale already running nor
// cutting a longer one short.
bool PurroModel::DoGrantVideo(int grant) {
    switch (grant) {
        case GrantTruce: AddTruce(ProtectionVideo); return true;
        case GrantGuard: AddGuard(ProtectionVideo); return true;
        case GrantBoost:
            S.saleUntil = std::max(S.saleUntil, S.time + VideoBoostSeconds);
            return true;
        default: return false;
    }
}

void PurroModel::TriggerPancha(float seconds) {
    if (!PanchaOut()) RaiseSfx("pancha", 0);
    S.panchaUntil = std::max(S.panchaUntil, S.time + static_cast<double>(seconds));
    S.panchaStart = S.time;
    S.panchaCredit = 0;
}

bool PurroModel::Pancha() const {
    return S.panchaUntil > S.time;
}

bool PurroModel::Guard() const {
    return S.guardUntil > S.time;
}

// She is on the field while sweeping and while guarding or walking back from it.
bool PurroModel::PanchaOut() const {
    return Pancha() || S.panchaGuarding;
}

}  // namespace Zorvello
