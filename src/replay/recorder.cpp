// Recording: the model's reports become lines, each at the count of ticks completed so far.

#include <ostream>

#include "replay/replay.h"

namespace Zorvello::Replay {

Recorder::Recorder(std::ostream& out, bool flushLines) : out_(out), flushLines_(flushLines) {}

void Recorder::Begin(PurroModel& model, bool fromSave, float dt) {
    model_ = &model;
    ticks_ = 0;
    dt_ = dt;
    Operation length;
    length.kind = OpKind::Tick;
    length.seconds = static_cast<double>(dt);
    out_ << "purro-replay " << FormatVersion << '\n'
         << "start " << (fromSave ? "save " : "new ") << StateDigest(model.S) << '\n'
         << FormatOperation(length) << '\n';
    out_.flush();
    model.Played = [this](const Operation& op, bool accepted) { Played(op, accepted); };
}

void Recorder::End() {
    if (!model_) return;
    model_->Played = nullptr;
    out_ << "end " << ticks_ << ' ' << StateDigest(model_->S) << '\n';
    out_.flush();
    model_ = nullptr;
}

void Recorder::Played(const Operation& op, bool accepted) {
    if (op.kind == OpKind::Tick) {
        if (!accepted) return;  // a tick of no length changes nothing
        const float dt = static_cast<float>(op.seconds);
        if (dt != dt_) {
            dt_ = dt;
            Write({ticks_, op, true, 0});
        }
        ++ticks_;
        return;
    }
    // A catch-up over no time did nothing; a player's refused operation is kept as refused.
    if (op.kind == OpKind::CatchUp && !accepted) return;
    Write({ticks_, op, accepted, 0});
}

void Recorder::Write(const Entry& entry) {
    out_ << FormatEntry(entry) << '\n';
    if (flushLines_ && entry.op.kind != OpKind::Tick) out_.flush();
}

}  // namespace Zorvello::Replay
