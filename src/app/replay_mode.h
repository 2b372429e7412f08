// The game's replays: recording the player's operations from the moment the model is built, and
// playing a recording back into the running game, whose frames tick the model as they always do.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "controller/purro_game.h"
#include "host/app.h"
#include "replay/replay.h"

namespace Zorvello {

// The program's two replay runs, each its exit code: the game recording the player into `path`,
// and the game playing the replay `path` (from the save `load`, if it names one).
int RunRecording(const Host::AppOptions& options, const std::string& path);
int RunReplay(Host::AppOptions options, const std::string& path, const std::string& load);

// Binds a recorder to the game: it starts when Initialize builds the model, before the time away
// is caught up, so the catch-up is the recording's first entry. `dt` is the header's tick length.
void RecordGame(PurroGame& game, Replay::Recorder& recorder, float dt);

// Plays a replay into the game, reading it as it goes. The game must be built with Clock(): in a replay the wall clock
// stands still at the loaded game's stamp, so the game catches up nothing of its own and only the
// recorded catch-ups run. The player's own taps are not passed on: they would change the game.
class GameReplay : public Host::AppHandler {
public:
    explicit GameReplay(Replay::Reader& replay) : replay_(replay) {}

    PurroGame::Clock Clock() {
        return [this] { return frozenUtc_; };
    }
    void Drive(PurroGame& game);

    void Start(Host::App& app) override { game_->Start(app); }
    void Frame(Host::App& app, const Host::FrameTime& time) override;
    void Pause(Host::App& app) override { game_->Pause(app); }
    void Resume(Host::App& app) override { game_->Resume(app); }
    void Quit(Host::App& app) override { game_->Quit(app); }
    void Back(Host::App& app) override { game_->Back(app); }
    void Resize(Host::App& app, int width, int height) override {
        game_->Resize(app, width, height);
    }
    void Pointer(Host::App&, const Host::PointerInput&) override {}

    // The run reached the recording's end (or could not start from its state).
    bool Finished() const { return result_.has_value(); }
    // It did not go as recorded.
    bool Failed() const { return result_ && !result_->Ok(); }
    // Where a run that has not finished stands: "line N, tick T".
    std::string Where() const;

private:
    void Finish(Host::App& app);

    Replay::Reader& replay_;
    PurroGame* game_ = nullptr;
    std::optional<Replay::Runner> runner_;
    std::optional<Replay::RunResult> result_;
    std::int64_t frozenUtc_ = 0;
};

}  // namespace Zorvello
