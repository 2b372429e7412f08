// The purro program. Until the game's presentation is in, it runs the renderer's demonstration
// scene: `purro --headless --frames N --fixed-dt S --screenshot FILE` draws N frames on a virtual
// clock and saves the last one.
#include <SDL.h>

#include "app/demo_scene.h"
#include "host/app.h"

int main(int argc, char** argv) {
    std::optional<Zorvello::Host::AppOptions> options =
        Zorvello::Host::AppOptions::Parse(argc, argv);
    if (!options) return 2;
    Zorvello::Host::App app(*options);
    if (!app.Init()) return 1;
    Zorvello::DemoScene scene;
    return app.Run(scene);
}
