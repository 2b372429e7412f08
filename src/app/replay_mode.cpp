#include "app/replay_mode.h"

#include <cstdio>

#include "host/log.h"

namespace Zorvello {

void RecordGame(PurroGame& game, Replay::Recorder& recorder, float dt) {
    game.ModelReady = [&recorder, dt](PurroModel& model, bool loaded) {
        recorder.Begin(model, loaded, dt);
    };
}

void GameReplay::Drive(PurroGame& game) {
    game_ = &game;
    game.ModelReady = [this](PurroModel& model, bool) {
        frozenUtc_ = model.S.savedUtc;
        runner_.emplace(script_, model);
        model.Played = [this](const Operation& op, bool accepted) {
            if (op.kind == OpKind::Tick && accepted && runner_) runner_->Ticked();
        };
    };
}

void GameReplay::Frame(Host::App& app, const Host::FrameTime& time) {
    if (result_) return;  // the game stops where the recording did
    Host::FrameTime frame = time;
    if (runner_) {
        if (!runner_->ApplyDue()) {
            Finish(app);
            return;
        }
        frame.dt = runner_->Dt();
    }
    game_->Frame(app, frame);
    if (runner_ && runner_->Done()) Finish(app);
}

void GameReplay::Finish(Host::App& app) {
    result_ = runner_->Finish();
    game_->Model->Played = nullptr;
    for (const std::string& line : Replay::Describe(*result_, script_))
        Host::LogError("Replay: " + line);
    Host::LogInfo("PURRO_REPLAY " + std::to_string(result_->ticks) + " ticks, " +
                  (result_->Ok() ? "as recorded" : "not as recorded"));
    std::printf("%s\n", Replay::Summary(game_->Model->S).c_str());
    std::fflush(stdout);
    app.RequestQuit();
}

}  // namespace Zorvello
