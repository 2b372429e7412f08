// The purro program: the game in a window, or headless with --headless --frames N --fixed-dt S
// --screenshot FILE --size WxH; --data-dir DIR keeps the save in DIR. --tour DIR opens every
// menu in turn, saves a screenshot of each into DIR and quits. --record FILE writes the player's
// operations as a replay; --replay FILE [--load SAVE] plays one back into the game and quits.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/replay_mode.h"
#include "app/tour.h"
#include "game/purro_game.h"
#include "host/app.h"
#include "host/log.h"
#include "model/purro_save.h"

namespace {

using namespace Zorvello;

std::optional<Replay::Script> ReadReplay(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Host::LogError("Cannot read the replay " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    Replay::ParseResult parsed = Replay::Parse(in);
    for (const std::string& error : parsed.errors) Host::LogError(path + ": " + error);
    return std::move(parsed.script);
}

// A replay plays in a data folder of its own, so the player's own save is never touched: a fresh
// temporary folder, holding a copy of the save it starts from.
std::optional<std::string> ReplayFolder(const std::string& load) {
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
            std::filesystem::remove_all(pattern, error);
            return std::nullopt;
        }
    }
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    // --tour, --record, --replay and --load are the program's own; the rest is the host's.
    std::vector<char*> args{argv[0]};
    std::map<std::string_view, std::string> own{
        {"--tour", ""}, {"--record", ""}, {"--replay", ""}, {"--load", ""}};
    for (int i = 1; i < argc; ++i) {
        auto it = own.find(argv[i]);
        if (it == own.end()) {
            args.push_back(argv[i]);
            continue;
        }
        if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
            Host::LogError("Bad value for " + std::string(it->first));
            return 2;
        }
        it->second = argv[++i];
    }
    const std::string& tour = own["--tour"];
    const std::string& record = own["--record"];
    const std::string& replay = own["--replay"];
    const std::string& load = own["--load"];
    if ((!tour.empty()) + (!record.empty()) + (!replay.empty()) > 1) {
        Host::LogError("--tour, --record and --replay go one at a time");
        return 2;
    }
    if (!load.empty() && replay.empty()) {
        Host::LogError("--load names the save a replay starts from; it needs --replay");
        return 2;
    }
    std::optional<Host::AppOptions> options =
        Host::AppOptions::Parse(static_cast<int>(args.size()), args.data());
    if (!options) return 2;
    if (!tour.empty()) {
        options->frames = 0;  // until the tour is done
        if (options->fixedDt <= 0) options->fixedDt = 1.0 / 60;
    }

    std::optional<Replay::Script> script;
    std::string replayFolder;
    if (!replay.empty()) {
        if (!options->dataDir.empty()) {
            Host::LogError("A replay plays in a data folder of its own: no --data-dir");
            return 2;
        }
        script = ReadReplay(replay);
        if (!script) return 1;
        if (script->fromSave && load.empty()) {
            Host::LogError("The replay " + replay + " starts from a saved game: name it with --load");
            return 2;
        }
        std::optional<std::string> folder = ReplayFolder(load);
        if (!folder) return 1;
        replayFolder = *folder;
        options->dataDir = replayFolder;
        options->frames = 0;  // until the replay is done
        options->fixedDt = static_cast<double>(script->dt);
    }

    Host::App app(*options);
    if (!app.Init()) return 1;

    if (script) {
        GameReplay player(*script);
        PurroGame game(app, player.Clock());
        player.Drive(game);
        const int status = app.Run(player);
        std::error_code error;
        std::filesystem::remove_all(replayFolder, error);
        if (game.Failed()) return 1;
        if (!player.Finished()) {
            Host::LogError("The replay " + replay + " stopped before its end");
            return 1;
        }
        return player.Failed() ? 1 : status;
    }

    if (!record.empty()) {
        std::ofstream file(record, std::ios::binary | std::ios::trunc);
        if (!file) {
            Host::LogError("Cannot write the recording " + record + ": " + std::strerror(errno));
            return 1;
        }
        Replay::Recorder recorder(file, true);
        PurroGame game(app);
        const float dt = options->fixedDt > 0 ? static_cast<float>(options->fixedDt) : 1.0f / 60;
        RecordGame(game, recorder, dt);
        const int status = app.Run(game);
        recorder.End();
        if (!file) {
            Host::LogError("Cannot write the recording " + record);
            return 1;
        }
        return game.Failed() ? 1 : status;
    }

    PurroGame game(app);
    if (tour.empty()) {
        const int status = app.Run(game);
        return game.Failed() ? 1 : status;
    }
    MenuTour walk(game, tour);
    const int status = app.Run(walk);
    return game.Failed() || walk.Failed() ? 1 : status;
}
