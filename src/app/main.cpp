// The purro program: the game in a window, or headless with --headless --frames N --fixed-dt S
// --screenshot FILE --size WxH; --data-dir DIR keeps the save in DIR.
#include "game/purro_game.h"
#include "host/app.h"

int main(int argc, char** argv) {
    std::optional<Zorvello::Host::AppOptions> options =
        Zorvello::Host::AppOptions::Parse(argc, argv);
    if (!options) return 2;
    Zorvello::Host::App app(*options);
    if (!app.Init()) return 1;
    Zorvello::PurroGame game(app);
    const int status = app.Run(game);
    return game.Failed() ? 1 : status;
}
