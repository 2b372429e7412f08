// The app in a browser page: the browser steps the frames (one per animation frame), the page's
// visibility and the page's turn-the-phone card pause and resume the game, the page's back gesture
// is the back key, and the safe area comes from the page's CSS insets.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "host/app.h"
#include "host/log.h"

namespace Zorvello::Host {

namespace {
// The page's calls below reach the running app through these, set when it starts.
void (*sidewaysCall)(bool) = nullptr;
void (*backCall)() = nullptr;
}  // namespace

// The page (web/index.html) keeps a hidden element padded by env(safe-area-inset-*); one side's
// inset in CSS pixels: 0 top, 1 right, 2 bottom, 3 left.
EM_JS(double, purro_safe_inset, (int side), {
    var probe = document.getElementById('safe-area');
    if (!probe) return 0;
    var style = getComputedStyle(probe);
    var value =
        [ style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft ][side];
    return parseFloat(value) || 0;
});

// Tells the page a frame was drawn and how long the game's work for it took, in milliseconds.
EM_JS(void, purro_frame_done, (double ms), {
    if (Module.purroFrameDone) Module.purroFrameDone(ms);
});

struct App::Browser {
    static inline App* app = nullptr;
    static inline AppHandler* handler = nullptr;
    static inline bool hidden = false;
    static inline bool sideways = false;

    static void Frame() {
        const int before = app->frame_;
        const double start = emscripten_get_now();
        if (!app->Step(*handler)) {
            emscripten_cancel_main_loop();
            handler->Quit(*app);
            return;
        }
        if (app->frame_ != before) purro_frame_done(emscripten_get_now() - start);
    }

    // Paused while the page is hidden or the phone is held sideways.
    static void Pause() {
        const bool paused = hidden || sideways;
        const bool was = app->paused_;
        app->SetPaused(paused, *handler);
        // The time away belongs to the catch-up, not to the next frame's step.
        if (was && !paused) app->previous_ = SDL_GetPerformanceCounter();
    }

    // A hidden page gets no frames, so the pause (and its save) happens here, at once.
    static EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
        hidden = event->hidden != 0;
        LogInfo(hidden ? "PURRO_WEB page hidden" : "PURRO_WEB page visible");
        Pause();
        return EM_FALSE;
    }

    static void Sideways(bool turned) {
        sideways = turned;
        LogInfo(turned ? "PURRO_WEB held sideways: paused" : "PURRO_WEB held upright");
        Pause();
    }

    static void Back() {
        LogInfo("PURRO_WEB back gesture");
        handler->Back(*app);
    }

    static void Run(App& a, AppHandler& h) {
        app = &a;
        handler = &h;
        sidewaysCall = Sideways;
        backCall = Back;
        a.vsync_ = true;  // the browser paces the frames
        emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, Visibility);
        emscripten_set_main_loop(Frame, 0, EM_TRUE);
    }
};

void App::RunInBrowser(AppHandler& handler) {
    Browser::Run(*this, handler);
}

// Called by the page (web/loader.js): its turn-the-phone card shows (1) or goes (0).
extern "C" EMSCRIPTEN_KEEPALIVE void purro_web_sideways(int sideways) {
    if (sidewaysCall) sidewaysCall(sideways != 0);
}

// Called by the page when the phone's back gesture comes back to its own history entry.
extern "C" EMSCRIPTEN_KEEPALIVE void purro_web_back() {
    if (backCall) backCall();
}

SDL_Rect App::SafeArea() const {
    const int width = renderer_->Width();
    const int height = renderer_->Height();
    int cssWidth = 0, cssHeight = 0;
    if (window_) SDL_GetWindowSize(window_, &cssWidth, &cssHeight);
    const double scale = cssWidth > 0 ? static_cast<double>(width) / cssWidth : 1.0;
    auto inset = [&](int side) {
        return static_cast<int>(std::lround(std::max(0.0, purro_safe_inset(side)) * scale));
    };
    const int top = inset(0), right = inset(1), bottom = inset(2), left = inset(3);
    return {left, top, std::max(1, width - left - right), std::max(1, height - top - bottom)};
}

}  // namespace Zorvello::Host
