// Running a replay: every entry is the model call the screens make, at its tick; each player's
// operation must be accepted or refused as it was when recorded.

#include <sstream>

#include "replay/replay.h"

namespace Zorvello::Replay {

// Hands the model's own yes or no back, which ApplyDue compares with the entry's recorded answer.
// The switch has no default label, so a compiler can warn when a new OpKind lacks its case here.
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
        // Always true: the recorder leaves a refused catch-up out, so each one it wrote was
        // accepted.
        case OpKind::CatchUp: m.CatchUp(op.seconds); return true;
        case OpKind::Tick: return true;  // a tick length: the runner keeps it
    }
    return false;
}

Runner::Runner(Reader& reader, PurroModel& model)
    : reader_(reader), model_(model), dt_(reader.Head().dt) {
    result_.recorded = reader.Head();
    result_.startDigest = StateDigest(model.S);
    // Refused before anything runs, so a caller can tell a wrong start from a run gone wrong.
    result_.startMatches = result_.startDigest == result_.recorded.startDigest;
    // Fetching the first entry here lets Done and ApplyDue rely on pending_ from the first call.
    // After a refusal pending_ stays false and no entry is read.
    if (reader_.HeaderRead() && result_.startMatches) Fetch();
}

// False from Next can mean the end line, the end of the file or a bad line; Done tells them apart
// through End and Failed.
void Runner::Fetch() {
    pending_ = reader_.Next(next_);
}

int Runner::NextLine() const {
    if (pending_) return next_.line;
    return reader_.End() ? reader_.End()->line : reader_.LinesRead();
}

bool Runner::Done() const {
    if (!reader_.HeaderRead() || !result_.startMatches || reader_.Failed()) return true;
    if (pending_) return false;
    // With no entry left, the run still ticks on to the end line's count: a last entry at tick 900
    // and "end 3000" leave 2100 ticks to go. Without an end line it is over once the last entry is
    // applied.
    return !reader_.End() || result_.ticks >= reader_.End()->ticks;
}

bool Runner::ApplyDue() {
    // An entry at tick 40 is due once 40 ticks have run, before the 41st. Entries sharing a tick
    // are applied here in file order, and Done is asked again each time because Fetch may have met
    // a bad line.
    while (!Done() && pending_ && next_.tick <= result_.ticks) {
        if (next_.op.kind == OpKind::Tick) {
            // The same narrowing to float as in Recorder::Played, so the model gets the tick
            // length in the type it was recorded from.
            dt_ = static_cast<float>(next_.op.seconds);
        } else if (Apply(model_, next_.op) != next_.accepted) {
            // A divergence doesn't stop the run. Past MostErrors only the count grows, which
            // bounds the memory a bad replay can take.
            if (result_.divergences.size() < MostErrors) result_.divergences.push_back({next_});
            ++result_.divergenceCount;
        }
        Fetch();
    }
    return !Done();
}

RunResult Runner::Finish() {
    // Does nothing when ApplyDue has already returned false, as in RunToEnd; it serves a caller
    // that stops right after Ticked.
    ApplyDue();
    result_.endDigest = StateDigest(model_.S);
    if (reader_.Failed()) {
        // Entries ran up to a line that does not parse (none ran when the header did not).
        if (reader_.HeaderRead()) result_.stoppedAt = reader_.LinesRead();
        // Must follow the LinesRead call above, since reading on moves the line number away from
        // where the run stopped.
        reader_.ReadRest();
        result_.errors = reader_.Errors();
    } else if (result_.startMatches) {
        // Without an end line endMatches stays empty, which Ok takes as a match.
        result_.end = reader_.End();
        if (result_.end) result_.endMatches = result_.endDigest == result_.end->digest;
    }
    return result_;
}

RunResult RunToEnd(Reader& reader, PurroModel& model) {
    Runner runner(reader, model);
    while (runner.ApplyDue()) {
        // Dt is asked for on every pass, after ApplyDue, because a "dt" entry due now changes the
        // length of this very tick.
        model.Tick(runner.Dt());
        runner.Ticked();
    }
    return runner.Finish();
}

RunResult RunToEnd(std::string_view text, PurroModel& model) {
    // The stream holds its own copy of the text and is declared before the reader, which keeps a
    // reference to it.
    std::istringstream in{std::string(text)};
    Reader reader(in);
    return RunToEnd(reader, model);
}

// Errors and a wrong start each return early, so divergences and the end state are described only
// for a run that could go through.
std::vector<std::string> Describe(const RunResult& r) {
    std::vector<std::string> lines;
    auto at = [](int line, std::int64_t tick) {
        return "line " + std::to_string(line) + ": tick " + std::to_string(tick) + ": ";
    };
    if (!r.errors.empty()) {
        lines = r.errors;
        if (r.stoppedAt > 0)
            lines.push_back(at(r.stoppedAt, r.ticks) + "the run stopped here, before this line");
        return lines;
    }
    if (!r.startMatches) {
        const bool save = r.recorded.fromSave;
        lines.push_back(at(r.recorded.line, 0) + "the recording starts from " +
                        (save ? "a saved game" : "a new game") + " with digest " +
                        r.recorded.startDigest + ", this one's is " + r.startDigest +
                        (save ? " (load the save it was recorded from)" : " (another catalog?)") +
                        "; nothing ran");
        return lines;
    }
    for (const Divergence& d : r.divergences) {
        lines.push_back(at(d.entry.line, d.entry.tick) + FormatOperation(d.entry.op) +
                        (d.entry.accepted ? " was accepted when recorded, refused now"
                                          : " was refused when recorded, accepted now"));
    }
    // With 25 divergences, 20 have lines above and this one says "and 5 more".
    if (r.divergenceCount > r.divergences.size())
        lines.push_back("and " + std::to_string(r.divergenceCount - r.divergences.size()) +
                        " more operations that went otherwise");
    // An empty optional doesn't equal false, so a replay without an end adds no line. Writing
    // !r.endMatches would test for presence instead.
    if (r.endMatches == false)
        lines.push_back(at(r.end->line, r.end->ticks) +
                        "the end state differs from the recording's: digest " + r.endDigest +
                        ", recorded " + r.end->digest);
    return lines;
}

}  // namespace Zorvello::Replay
