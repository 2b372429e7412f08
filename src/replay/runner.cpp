// Running a replay: every entry is the model call the screens make, at its tick; each player's
// operation must be accepted or refused as it was when recorded.

#include "replay/replay.h"

namespace Zorvello::Replay {

// The answer is the model's own yes or no, which ApplyDue compares with the recorded one. CatchUp
// gives no such answer here and counts as accepted, as Reader lets no CatchUp be marked refused.
bool Apply(PurroModel& m, const Operation& op) {
    const Id id = op.id;
    switch (op.kind) {
        case OpKind::DispenseFromCan: return m.DispenseFromCan();
        case OpKind::Hit: return m.Hit(id, op.power, op.actor);
        case OpKind::SellJunk: return m.SellJunk(id, op.arg);
        case OpKind::SellCarton: return m.SellCarton(id);
        case OpKind::Repel: return m.Repel(id);
        case OpKind::Recruit: return m.Recruit(op.arg);
        case OpKind::Expand: return m.Expand(op.arg);
        case OpKind::Upgrade: return m.Upgrade(op.arg);
        case OpKind::UnlockMaterial: return m.UnlockMaterial(op.arg);
        case OpKind::UnlockSize: return m.UnlockSize(op.arg);
        case OpKind::SelectSize: return m.SelectSize(op.arg);
        case OpKind::UpgradeMaterialValue: return m.UpgradeMaterialValue(op.arg);
        case OpKind::ChangeMarket: return m.ChangeMarket();
        case OpKind::BuyTruce: return m.BuyTruce();
        case OpKind::BuyGuard: return m.BuyGuard();
        case OpKind::Spin: return m.Spin(op.flag);
        case OpKind::BuyOutfit: return m.BuyOutfit(op.text, op.arg);
        case OpKind::TakeOffOutfit: return m.TakeOffOutfit(op.arg);
        case OpKind::GrantVideo: return m.GrantVideo(op.arg);
        case OpKind::SetSetting: return m.SetSetting(op.arg, op.flag);
        case OpKind::CatchUp: m.CatchUp(op.seconds); return true;
        case OpKind::Tick: return true;  // a tick length: the runner keeps it
    }
    return false;
}

// Keeps references, so script and model must outlive the Runner. The digest is taken here, before
// anything has run; on a mismatch Done is true and ApplyDue does nothing.
Runner::Runner(const Script& script, PurroModel& model)
    : script_(script), model_(model), dt_(script.dt) {
    result_.startDigest = StateDigest(model.S);
    result_.startMatches = result_.startDigest == script.startDigest;
}

bool Runner::Done() const {
    if (!result_.startMatches) return true;
    // A recorded end decides by ticks alone, since ticks may run on after the last entry; without
    // one the run is over once the last entry has been applied.
    if (script_.endTicks) return result_.ticks >= *script_.endTicks;
    return next_ >= script_.entries.size();
}

bool Runner::ApplyDue() {
    if (!result_.startMatches) return false;
    // An entry at tick 12 is applied once Ticked has been called 12 times, before the 13th tick.
    // next_ only moves forward, so calling again at the same tick applies nothing twice.
    while (next_ < script_.entries.size() && script_.entries[next_].tick <= result_.ticks) {
        const Entry& e = script_.entries[next_++];
        if (e.op.kind == OpKind::Tick) {
            dt_ = static_cast<float>(e.op.seconds);
            continue;
        }
        // Either way round is a divergence: accepted then and refused now, or the reverse. The run
        // goes on, and the count may pass MostErrors though only the first are kept.
        if (Apply(model_, e.op) != e.accepted) {
            if (result_.divergences.size() < MostErrors) result_.divergences.push_back({e});
            ++result_.divergenceCount;
        }
    }
    return !Done();
}

RunResult Runner::Finish() {
    // A caller that stops on Done right after its last Ticked has not yet applied the entries at
    // the end tick; these must reach the model before the digest is taken.
    ApplyDue();
    result_.endDigest = StateDigest(model_.S);
    if (script_.endTicks && result_.startMatches)
        result_.endMatches = result_.endDigest == script_.endDigest;
    return result_;
}

RunResult RunScript(const Script& script, PurroModel& model) {
    Runner runner(script, model);
    while (runner.ApplyDue()) {
        // Dt is asked for after ApplyDue, because an entry due now may change the length of the
        // very next tick.
        model.Tick(runner.Dt());
        runner.Ticked();
    }
    return runner.Finish();
}

std::vector<std::string> Describe(const RunResult& r, const Script& script) {
    std::vector<std::string> lines;
    if (!r.startMatches) {
        lines.push_back(std::string("the recording starts from ") +
                        (script.fromSave ? "a saved game" : "a new game") + " with digest " +
                        script.startDigest + ", this one's is " + r.startDigest +
                        (script.fromSave ? " (load the save it was recorded from)"
                                         : " (another catalog?)"));
        return lines;
    }
    for (const Divergence& d : r.divergences) {
        lines.push_back("line " + std::to_string(d.entry.line) + ": tick " +
                        std::to_string(d.entry.tick) + ": " + FormatOperation(d.entry.op) +
                        (d.entry.accepted ? " was accepted when recorded, refused now"
                                          : " was refused when recorded, accepted now"));
    }
    if (r.divergenceCount > r.divergences.size())
        lines.push_back("and " + std::to_string(r.divergenceCount - r.divergences.size()) +
                        " more operations that went otherwise");
    // endMatches is empty when the recording has no end, and an empty optional is not equal to
    // false, so only a real mismatch adds a line.
    if (r.endMatches == false)
        lines.push_back("the end state differs from the recording's: digest " + r.endDigest +
                        ", recorded " + script.endDigest);
    return lines;
}

}  // namespace Zorvello::Replay
