// The purro program: the game in a window, or headless with --headless --frames N --fixed-dt S
// --screenshot FILE --size WxH; --data-dir DIR keeps the save in DIR. --tour DIR opens every
// menu in turn, saves a screenshot of each into DIR and quits.
#include <string_view>
#include <vector>

#include "app/tour.h"
#include "game/purro_game.h"
#include "host/app.h"
#include "host/log.h"

int main(int argc, char** argv) {
    // --tour is the program's own; the rest is the host's.
    std::vector<char*> args{argv[0]};
    std::optional<std::string> tour;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) != "--tour") {
            args.push_back(argv[i]);
            continue;
        }
        if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
            Zorvello::Host::LogError("Bad value for --tour");
            return 2;
        }
        tour = argv[++i];
    }
    std::optional<Zorvello::Host::AppOptions> options =
        Zorvello::Host::AppOptions::Parse(static_cast<int>(args.size()), args.data());
    if (!options) return 2;
    if (tour) {
        options->frames = 0;  // until the tour is done
        if (options->fixedDt <= 0) options->fixedDt = 1.0 / 60;
    }
    Zorvello::Host::App app(*options);
    if (!app.Init()) return 1;
    Zorvello::PurroGame game(app);
    if (!tour) {
        const int status = app.Run(game);
        return game.Failed() ? 1 : status;
    }
    Zorvello::MenuTour walk(game, *tour);
    const int status = app.Run(walk);
    return game.Failed() || walk.Failed() ? 1 : status;
}
