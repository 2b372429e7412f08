/*
 * Runs the game while its operations go into a recording, or plays a recording back and turns the
 * outcome into an exit code. Both runs hook into the moment the game builds its model, so the
 * hooks must be in place before the app runs. In a replay, GameReplay sits between the app and the
 * game: it applies the operations that are due, lets the game tick, counts the accepted ticks
 * through the model's Played callback and ends the run once the runner is done.
 */
#include "app/replay_mode.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "host/log.h"
#include "model/purro_save.h"

namespace Zorvello {

namespace {

// A replay plays in a data folder of its own, so the player's own save is never touched: a fresh
// temporary folder, holding a copy of the save it starts from.
std::optional<std::string> ReplayFolder(const std::string& load) {
    // mkdtemp overwrites the six X's in place, so after the call this string is the new folder's
    // name.
    std::string pattern = (std::filesystem::temp_directory_path() / "purro-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        Host::LogError(std::string("Cannot make a folder for the replay: ") + std::strerror(errno));
        return std::nullopt;
    }
    if (!load.empty()) {
        std::error_code error;
        std::filesystem::copy_file(load, std::filesystem::path(pattern) / PurroSave::FileName,
                                   error);
        if (error) {
            Host::LogError("Cannot read the save " + load + ": " + error.message());
            // The message is logged first because this call reuses `error` for its own result.
            std::filesystem::remove_all(pattern, error);
            return std::nullopt;
        }
    }
    return pattern;
}

}  // namespace

int RunRecording(const Host::AppOptions& options, const std::string& path) {
    // Opened before the app starts, so an unwritable path fails without a window; an existing file
    // is emptied. The stream and the recorder are declared ahead of the game, whose callback
    // refers to them.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        Host::LogError("Cannot write the recording " + path + ": " + std::strerror(errno));
        return 1;
    }
    Host::App app(options);
    if (!app.Init()) return 1;
    Replay::Recorder recorder(file, true);
    PurroGame game(app);
    RecordGame(game, recorder,
               options.fixedDt > 0 ? static_cast<float>(options.fixedDt) : 1.0f / 60);
    const int status = app.Run(game);
    // The stream stays in its failed state after a bad write, so one test after End covers the
    // failures it has met during the run.
    recorder.End();
    if (!file) {
        Host::LogError("Cannot write the recording " + path);
        return 1;
    }
    return game.Failed() ? 1 : status;
}

int RunReplay(Host::AppOptions options, const std::string& path, const std::string& load) {
    if (!options.dataDir.empty()) {
        Host::LogError("A replay plays in a data folder of its own: no --data-dir");
        return 2;
    }
    Replay::File file(path);
    for (const std::string& error : file.Errors()) Host::LogError(path + ": " + error);
    if (!file.Errors().empty()) return 1;
    const Replay::Header& header = file.Read().Head();
    if (header.fromSave && load.empty()) {
        Host::LogError("The replay " + path + " starts from a saved game (line " +
                       std::to_string(header.line) + "): name it with --load");
        return 2;
    }
    // Made only after the checks above, so their early returns leave no folder behind.
    const std::optional<std::string> folder = ReplayFolder(load);
    if (!folder) return 1;
    options.dataDir = *folder;
    options.frames = 0;  // until the replay is done
    // Takes the place of any --fixed-dt, so the frames last as long as the recorded ticks.
    options.fixedDt = static_cast<double>(header.dt);

    // Stands if Init fails. The inner block destroys the game and the app before their data folder
    // is removed, and the game goes before the player its clock and callbacks point into.
    int status = 1;
    {
        Host::App app(options);
        if (app.Init()) {
            GameReplay player(file.Read());
            PurroGame game(app, player.Clock());
            player.Drive(game);
            status = app.Run(player);
            // Asked first, since a game that failed to start also leaves the player unfinished and
            // would be reported as a replay that stopped early.
            if (game.Failed()) {
                status = 1;
            } else if (!player.Finished()) {
                Host::LogError("The replay " + path + " stopped before its end, at " +
                               player.Where());
                status = 1;
            } else if (player.Failed()) {
                status = 1;
            }
        }
    }
    std::error_code error;
    std::filesystem::remove_all(*folder, error);
    return status;
}

void RecordGame(PurroGame& game, Replay::Recorder& recorder, float dt) {
    game.OnModelReady(
        [&recorder, dt](PurroModel& model, bool loaded) { recorder.Begin(model, loaded, dt); });
}

// Must run before the game starts. With a loaded stamp of 1000 the clock also reads 1000, so the
// game's own catch-up is 1000 - 1000 = 0 seconds. The game later wraps this Played callback in its
// own and still calls it.
void GameReplay::Drive(PurroGame& game) {
    game_ = &game;
    game.OnModelReady([this](PurroModel& model, bool) {
        frozenUtc_ = model.S.savedUtc;
        runner_.emplace(replay_, model);
        model.Played = [this](const Operation& op, bool accepted) {
            if (op.kind == OpKind::Tick && accepted && runner_) runner_->Ticked();
        };
    });
}

void GameReplay::Frame(Host::App& app, const Host::FrameTime& time) {
    if (result_) return;  // the game stops where the recording did
    Host::FrameTime frame = time;
    // Until the model is built, frames pass through with their own time, which lets the intro run.
    if (runner_) {
        if (!runner_->ApplyDue()) {
            Finish(app);
            return;
        }
        frame.dt = runner_->Dt();
    }
    game_->Frame(app, frame);
    // Checked after the game's frame, because the tick that completes the replay is counted inside
    // it.
    if (runner_ && runner_->Done()) Finish(app);
}

std::string GameReplay::Where() const {
    if (!runner_) return "its start (no game was built)";
    return "line " + std::to_string(runner_->NextLine()) + ", tick " +
           std::to_string(runner_->Ticks());
}

// Called only once the runner exists, and so the model too. Setting the result makes later frames
// do nothing, and clearing Played stops further operations from reaching the runner.
void GameReplay::Finish(Host::App& app) {
    result_ = runner_->Finish();
    game_->Model()->Played = nullptr;
    for (const std::string& line : Replay::Describe(*result_))
        Host::LogError("Replay: " + line);
    Host::LogInfo("PURRO_REPLAY " + std::to_string(result_->ticks) + " ticks, " +
                  (result_->Ok() ? "as recorded" : "not as recorded"));
    std::printf("%s\n", Replay::Summary(game_->Model()->S).c_str());
    std::fflush(stdout);
    app.RequestQuit();
}

}  // namespace Zorvello
