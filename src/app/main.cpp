// The purro program: the game in a window, or headless; `purro --help` lists the options.
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/tour.h"
#include "controller/purro_game.h"
#include "host/app.h"
#include "host/log.h"
#ifdef PURRO_REPLAYS
#include "app/replay_mode.h"
#endif

using namespace Zorvello;

namespace {

constexpr const char* Help = R"(Usage: purro [OPTION]...
Purro, the cats' back alley. With no option the game opens in a 450 x 975 window.

  --headless           no window: draw off screen (SDL's dummy video driver)
  --frames N           quit after N frames (headless: 1 unless given)
  --fixed-dt S         every frame lasts S seconds of game time (0 < S <= 10)
  --screenshot FILE    write the last frame to FILE as a PNG
  --size WxH           the window's or the screen's size in pixels (at most 8192 each)
  --data-dir DIR       keep the save in DIR (also PURRO_DATA_DIR)
  --tour DIR           open every menu in turn, write a screenshot of each into DIR, then quit
                       (a saved game's file is left as it was)
  --record FILE        play, and write what the player did to FILE as a replay
  --replay FILE        play the replay FILE into the game in a folder of its own, then quit
  --load SAVE          with --replay: the save the replay starts from
  --help               show this and quit

PURRO_ASSETS points at another assets folder.
)";

}  // namespace

int main(int argc, char** argv) {
    // The whole command line is searched for help before anything is checked, so `purro --tour
    // --help` prints the text rather than taking `--help` as the folder.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(Help, stdout);
            return 0;
        }
    }
    // --tour, --record, --replay and --load are the program's own; the rest is the host's.
    std::vector<char*> args{argv[0]};
    std::map<std::string_view, std::string> own{
        {"--tour", ""}, {"--record", ""}, {"--replay", ""}, {"--load", ""}};
    // Splits the arguments in two: `purro --tour out --frames 3` stores `out` under --tour and
    // leaves `purro --frames 3` for the host's parser. A repeated option keeps its last value.
    for (int i = 1; i < argc; ++i) {
        auto it = own.find(argv[i]);
        if (it == own.end()) {
            args.push_back(argv[i]);
            continue;
        }
        // An empty value is refused because an empty string below means that the option was not
        // given.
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
    // Each test counts as 0 or 1, so --tour with --record sums to 2 and is refused.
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
        // The tour waits one second of frame time per page, which at 1/60 is about 60 frames on a
        // fast or a slow machine. A step given with --fixed-dt is kept: 0.5 makes it two frames.
        if (options->fixedDt <= 0) options->fixedDt = 1.0 / 60;
    }

#ifdef PURRO_REPLAYS
    if (!replay.empty()) return Zorvello::RunReplay(*options, replay, load);
    if (!record.empty()) return Zorvello::RunRecording(*options, record);
#else
    if (!replay.empty() || !record.empty()) {
        Host::LogError("This build plays no replays");
        return 2;
    }
#endif

    // Declared before the game so that it is destroyed after it: the game's textures belong to the
    // app's renderer.
    Host::App app(*options);
    if (!app.Init()) return 1;
    PurroGame game(app);
    if (tour.empty()) {
        const int status = app.Run(game);
        // A game that cannot start only asks the app to quit, so its failure is read here and
        // overrides the status of the run.
        return game.Failed() ? 1 : status;
    }
    // Built before Run, because its constructor turns the save's writing off.
    MenuTour walk(game, tour);
    const int status = app.Run(walk);
    return game.Failed() || walk.Failed() ? 1 : status;
}
