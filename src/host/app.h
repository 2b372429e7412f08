// The app shell: SDL start-up, the window or the headless backend, and the frame loop that turns
// SDL's events into the host's life-cycle calls.
#pragma once

#include <SDL.h>

#include <chrono>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/geometry.h"
#include "host/renderer.h"
#include "host/resources.h"

namespace Zorvello::Host {

class App;

struct FrameTime {
    float dt = 0;         // unscaled seconds since the previous frame
    double realTime = 0;  // seconds since start (virtual with a fixed step)
};

// A pointer in drawable pixels. The mouse has id -1; touches carry their finger's id.
struct PointerInput {
    enum class Kind { Down, Move, Up, Wheel };
    Kind kind = Kind::Move;
    std::int64_t id = -1;
    Vec2 position;
    float wheel = 0;  // wheel steps, positive away from the user (scrolls up)
};

class AppHandler {
public:
    virtual ~AppHandler() = default;
    virtual void Start(App&) {}
    // Draws the frame; the app presents it afterwards.
    virtual void Frame(App&, const FrameTime&) = 0;
    virtual void Pause(App&) {}
    virtual void Resume(App&) {}
    virtual void Quit(App&) {}
    virtual void Back(App&) {}                                   // Escape, or Android's back button
    virtual void Resize(App&, int /*width*/, int /*height*/) {}  // the drawable's new pixels
    virtual void Pointer(App&, const PointerInput&) {}
};

struct AppOptions {
    bool headless = false;
    int frames = 0;          // stop after this many frames; 0 runs until quit (headless: 1)
    double fixedDt = 0;      // a virtual clock advancing this much per frame; 0 uses real time
    std::string screenshot;  // saved after the last frame
    int width = 450;
    int height = 975;
    std::string title = "Purro";
    std::string dataDir;  // overrides the data folder

    // Reads --headless, --frames N, --fixed-dt S, --screenshot FILE, --size WxH, --data-dir DIR.
    // Unknown or malformed arguments are logged and give nothing.
    static std::optional<AppOptions> Parse(int argc, char** argv);
};

class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Starts SDL and opens the window or the offscreen surface; false (logged) on failure.
    bool Init();
    // Runs the loop until quit or the frame count; returns the process's exit code.
    int Run(AppHandler& handler);

    Renderer& GetRenderer() { return *renderer_; }
    Resources& GetResources() { return resources_; }
    const AppOptions& Options() const { return options_; }
    void RequestQuit() { quit_ = true; }
    void SetTargetFps(int fps) { targetFps_ = fps > 0 ? fps : 60; }
    // The part of the drawable free of notches and system bars, in pixels. SDL 2.26 has no API
    // for it, so on desktop it is the whole drawable.
    SDL_Rect SafeArea() const;

private:
    // The browser's glue (web_app.cpp): it steps the frames and reports the page's visibility.
    struct Browser;
    friend struct Browser;
    void RunInBrowser(AppHandler& handler);  // never returns: the browser calls Step

    // One pass of the loop: the events, then a frame unless paused; false once the loop is over.
    bool Step(AppHandler& handler);
    void HandleEvent(const SDL_Event& event, AppHandler& handler);
    void SetPaused(bool paused, AppHandler& handler);
    Vec2 WindowToPixels(float x, float y) const;

    AppOptions options_;
    Resources resources_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool started_ = false;
    bool quit_ = false;
    bool paused_ = false;
    bool vsync_ = false;
    int targetFps_ = 60;
    // The loop's clock and count, kept between steps.
    Uint64 frequency_ = 1;
    Uint64 start_ = 0;
    std::chrono::steady_clock::time_point created_ = std::chrono::steady_clock::now();
    // Logs the renderer's figures every statsEvery_ frames (0: never).
    void NoteFrameStats();
    int statsEvery_ = 0;
    Renderer::FrameStats statsSum_;
    Uint64 previous_ = 0;
    double virtualTime_ = 0;
    int frame_ = 0;
    int status_ = 0;
};

// The UTC wall clock in whole seconds since 1970.
std::int64_t UtcSeconds();

// Asks the window system to keep the screen upright (phones); harmless on the desktop.
void RequestPortrait();

}  // namespace Zorvello::Host
