// The reported operations: each public one runs its rule and, when it was called from outside the
// model (not from another operation, a tick or a catch-up), tells Played what ran and whether it
// was accepted. A replay is a list of these reports, so every state change a player can make must
// come through here.

#include "model/model.h"

namespace Zorvello {

template <class Rule>
bool PurroModel::Report(const Operation& op, Rule&& rule) {
    if (!Played || reporting_ > 0) return rule();
    ++reporting_;
    const bool accepted = rule();
    --reporting_;
    if (Played) Played(op, accepted);
    return accepted;
}

namespace {
Operation Op(OpKind kind) {
    Operation op;
    op.kind = kind;
    return op;
}
Operation WithId(OpKind kind, std::int64_t id) {
    Operation op = Op(kind);
    op.id = id;
    return op;
}
Operation WithArg(OpKind kind, int arg) {
    Operation op = Op(kind);
    op.arg = arg;
    return op;
}
}  // namespace

bool PurroModel::DispenseFromCan() {
    return Report(Op(OpKind::DispenseFromCan), [&] { return DoDispenseFromCan(); });
}

bool PurroModel::Hit(Id id, float power, Id actor) {
    Operation op = WithId(OpKind::Hit, id);
    op.power = power;
    op.actor = actor;
    return Report(op, [&] { return DoHit(id, power, actor); });
}

bool PurroModel::SellJunk(Id id, int count) {
    Operation op = WithId(OpKind::SellJunk, id);
    op.arg = count;
    return Report(op, [&] { return DoSellJunk(id, count); });
}

bool PurroModel::SellCarton(Id id) {
    return Report(WithId(OpKind::SellCarton, id), [&] { return DoSellCarton(id); });
}

bool PurroModel::Repel(Id id) {
    return Report(WithId(OpKind::Repel, id), [&] { return DoRepel(id); });
}

bool PurroModel::Recruit(int type) {
    return Report(WithArg(OpKind::Recruit, type), [&] { return DoRecruit(type); });
}

bool PurroModel::Expand(int type) {
    return Report(WithArg(OpKind::Expand, type), [&] { return DoExpand(type); });
}

bool PurroModel::Upgrade(int track) {
    return Report(WithArg(OpKind::Upgrade, track), [&] { return DoUpgrade(track); });
}

bool PurroModel::UnlockMaterial(int type) {
    return Report(WithArg(OpKind::UnlockMaterial, type), [&] { return DoUnlockMaterial(type); });
}

bool PurroModel::UnlockSize(int index) {
    return Report(WithArg(OpKind::UnlockSize, index), [&] { return DoUnlockSize(index); });
}

bool PurroModel::SelectSize(int index) {
    return Report(WithArg(OpKind::SelectSize, index), [&] { return DoSelectSize(index); });
}

bool PurroModel::UpgradeMaterialValue(int type) {
    return Report(WithArg(OpKind::UpgradeMaterialValue, type),
                  [&] { return DoUpgradeMaterialValue(type); });
}

bool PurroModel::ChangeMarket() {
    return Report(Op(OpKind::ChangeMarket), [&] { return DoChangeMarket(); });
}

bool PurroModel::BuyTruce() {
    return Report(Op(OpKind::BuyTruce), [&] { return DoBuyTruce(); });
}

bool PurroModel::BuyGuard() {
    return Report(Op(OpKind::BuyGuard), [&] { return DoBuyGuard(); });
}

bool PurroModel::Spin(bool rewarded) {
    Operation op = Op(OpKind::Spin);
    op.flag = rewarded;
    return Report(op, [&] { return DoSpin(rewarded); });
}

bool PurroModel::BuyOutfit(const std::string& id, int type) {
    Operation op = WithArg(OpKind::BuyOutfit, type);
    op.text = id;
    return Report(op, [&] { return DoBuyOutfit(id, type); });
}

bool PurroModel::TakeOffOutfit(int type) {
    return Report(WithArg(OpKind::TakeOffOutfit, type), [&] { return DoTakeOffOutfit(type); });
}

bool PurroModel::GrantVideo(int grant) {
    return Report(WithArg(OpKind::GrantVideo, grant), [&] { return DoGrantVideo(grant); });
}

bool PurroModel::SetSetting(int setting, bool on) {
    Operation op = WithArg(OpKind::SetSetting, setting);
    op.flag = on;
    return Report(op, [&] { return DoSetSetting(setting, on); });
}

// A tick that does nothing (no positive length) is reported as refused.
void PurroModel::Tick(float dt) {
    Operation op = Op(OpKind::Tick);
    op.seconds = static_cast<double>(dt);
    Report(op, [&] {
        DoTick(dt);
        return dt > 0;
    });
}

// Likewise a catch-up over no time (or no usable time).
void PurroModel::CatchUp(double elapsed) {
    Operation op = Op(OpKind::CatchUp);
    op.seconds = elapsed;
    Report(op, [&] {
        DoCatchUp(elapsed);
        return elapsed > 0;
    });
}

}  // namespace Zorvello
