/*
 * Reads the command line, starts SDL, and drives an AppHandler with events and frames until the
 * program ends. The order is AppOptions::Parse, the App constructor, Init, then Run; Run needs an
 * Init that returned true, because events and frames use the renderer without testing it. Run
 * repeats Step, which empties the event queue through HandleEvent, hands the handler one frame,
 * presents it and waits if nothing else holds the pace. A headless run has a renderer but no
 * window. Pausing stops frames but not events, which is how the app learns to resume.
 */
#include "host/app.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "host/data_folder.h"
#include "host/log.h"
#include "host/version.h"

namespace Zorvello::Host {
namespace {

// Accepts the text only if the number uses all of it, so "12x", " 12", "+12" and an empty text
// fail, as does a value too large for T. `out` may already be written when this returns false, as
// with "12x".
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// glibc raises its threshold for serving a block from its own mapping each time such a block is
// freed, up to 32 MB; after a few decoded images were freed, every later one came from the heap
// and its pages stayed the process's once freed. A fixed threshold keeps images (and the GL
// driver's large buffers) in mappings of their own that go back to the system when freed. Not
// with SDL's software renderer: its stretched draws make and free scratch surfaces of that size
// every frame, each of which would be mapped and faulted in anew.
void KeepLargeBlocksMapped() {
#if defined(__GLIBC__)
    // 128 KB is also glibc's starting value; what matters is setting it, since that switches off
    // the automatic raising.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace

// Stops at the first unknown argument or bad value and returns nothing, after logging it. When an
// option is repeated, the last one counts.
std::optional<AppOptions> AppOptions::Parse(int argc, char** argv) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // The next argument is taken as the value whatever it looks like; `hasValue` tells a
        // missing value from an empty one.
        const std::string_view value = hasValue ? argv[i + 1] : "";
        bool ok = true;
        if (arg == "--headless") {
            o.headless = true;
            continue;
        } else if (arg == "--frames") {
            ok = hasValue && ParseNumber(value, o.frames) && o.frames > 0;
        } else if (arg == "--fixed-dt") {
            ok = hasValue && ParseNumber(value, o.fixedDt) && o.fixedDt > 0 && o.fixedDt <= 10;
        } else if (arg == "--screenshot") {
            ok = hasValue && !value.empty();
            o.screenshot = value;
        } else if (arg == "--data-dir") {
            ok = hasValue && !value.empty();
            o.dataDir = value;
        } else if (arg == "--size") {
            // "800x600" splits at position 3 into 800 and 600. "800x" fails because its second
            // half is empty. Each side may be 1 to 8192.
            const std::size_t x = value.find('x');
            ok = hasValue && x != std::string_view::npos &&
                 ParseNumber(value.substr(0, x), o.width) &&
                 ParseNumber(value.substr(x + 1), o.height) && o.width > 0 && o.height > 0 &&
                 o.width <= 8192 && o.height <= 8192;
        } else {
            LogError("Unknown argument " + std::string(arg) + " (--help lists the options)");
            return std::nullopt;
        }
        if (!ok) {
            LogError("Bad value for " + std::string(arg));
            return std::nullopt;
        }
        // Steps over the value just used. `--headless` has none and leaves through `continue`
        // before this.
        ++i;
    }
    // Zero frames means no limit, and a headless run has no window for anyone to close, so it gets
    // one frame unless told otherwise.
    if (o.headless && o.frames == 0) o.frames = 1;
    return o;
}

// A value that isn't a number, or is negative, becomes 0, which leaves the statistics off.
App::App(AppOptions options) : options_(std::move(options)) {
    // PURRO_FRAME_STATS=N logs what the renderer did, averaged over every N frames.
    if (const char* every = std::getenv("PURRO_FRAME_STATS"))
        statsEvery_ = std::max(0, std::atoi(every));
}

// The order matters: the renderer draws into the window, and both must be gone before SDL shuts
// down. `started_` skips the shutdown calls if SDL never started.
App::~App() {
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (started_) {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
}

// Returns false at the first step that fails and undoes nothing itself; the destructor releases
// whatever was made by then.
bool App::Init() {
    // Headless needs no display; an explicit SDL_VIDEODRIVER still wins over this default.
    if (options_.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (!options_.dataDir.empty()) SetDataFolder(options_.dataDir);
    // Makes Android's back button arrive as an SDLK_AC_BACK key press, which HandleEvent passes to
    // the handler, instead of the system closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        LogError(std::string("Cannot start SDL: ") + SDL_GetError());
        return false;
    }
    started_ = true;
    // IMG_Init returns the set of formats it has ready, so the PNG bit is tested rather than the
    // whole result.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        LogError(std::string("Cannot start the image reader: ") + IMG_GetError());
        return false;
    }
    if (TTF_Init() != 0) {
        LogError(std::string("Cannot start the font engine: ") + TTF_GetError());
        return false;
    }
    if (options_.headless) {
        renderer_ = Renderer::Headless(options_.width, options_.height);
    } else {
        Uint32 flags = SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
        // The page sizes the canvas; it is drawn at the screen's own pixels.
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options_.width, options_.height, flags);
        if (!window_) {
            LogError(std::string("Cannot open the window: ") + SDL_GetError());
            return false;
        }
        renderer_ = Renderer::ForWindow(window_, true);
        SDL_RendererInfo info{};
        if (renderer_ && SDL_GetRendererInfo(renderer_->Sdl(), &info) == 0) {
            // Asks the renderer what it really got; Step sleeps between frames when this is false.
            vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
            if (!(info.flags & SDL_RENDERER_SOFTWARE)) KeepLargeBlocksMapped();
            LogInfo(std::string("PURRO_HOST renderer ") + info.name + (vsync_ ? ", vsync" : ""));
        }
    }
    if (!renderer_) return false;
    LogInfo(std::string("PURRO_HOST version ") + AppVersion() + ", assets " + resources_.Root());
    return true;
}

#ifndef __EMSCRIPTEN__
// The whole output counts as safe here, with no margins at the edges.
SDL_Rect App::SafeArea() const {
    return {0, 0, renderer_->Width(), renderer_->Height()};
}
#endif

// Mouse positions come in window units, which differ from pixels on a high-density screen: in a
// window 400 wide with 800 pixels, x = 100 becomes 200. Without a window the position is already
// in pixels. The floor of 1 avoids dividing by zero.
Vec2 App::WindowToPixels(float x, float y) const {
    if (!window_) return {x, y};
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return {x * static_cast<float>(renderer_->Width()) / static_cast<float>(std::max(1, ww)),
            y * static_cast<float>(renderer_->Height()) / static_cast<float>(std::max(1, wh))};
}

// Calls the handler only on a change, so a minimise followed by a move to the background gives one
// Pause, and Pause and Resume alternate.
void App::SetPaused(bool paused, AppHandler& handler) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        handler.Pause(*this);
    } else {
        handler.Resume(*this);
    }
}

// Pointer cases fill `p` and break to the single Pointer call at the end; the other cases do their
// work and return before it.
void App::HandleEvent(const SDL_Event& e, AppHandler& handler) {
    PointerInput p;
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // Only sets the flag; Step sees it once the queue is empty and ends the loop without
            // another frame.
            quit_ = true;
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            return SetPaused(true, handler);
        case SDL_APP_DIDENTERFOREGROUND:
            return SetPaused(false, handler);
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetPaused(true, handler);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) SetPaused(false, handler);
            // The handler gets the renderer's size in pixels, not the event's numbers, which are
            // in window units.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                handler.Resize(*this, renderer_->Width(), renderer_->Height());
            }
            // After these events the picture on screen may be lost or the wrong size, so the next
            // frame must be drawn even if nothing in it changed.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED)
                renderer_->Invalidate();
            return;
        case SDL_KEYDOWN:
            // Key repeats are dropped, so holding the key down counts as one Back.
            if (!e.key.repeat &&
                (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
                handler.Back(*this);
            }
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as synthetic mouse events; the finger events carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            p.kind =
                e.type == SDL_MOUSEBUTTONDOWN ? PointerInput::Kind::Down : PointerInput::Kind::Up;
            p.position =
                WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            p.position =
                WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            int x = 0, y = 0;
            // The position is asked for separately, in window units, so that the handler knows
            // what the wheel is over.
            SDL_GetMouseState(&x, &y);
            p.kind = PointerInput::Kind::Wheel;
            p.position = WindowToPixels(static_cast<float>(x), static_cast<float>(y));
            // A flipped direction means the system reports the opposite sign; multiplying by -1
            // undoes it.
            p.wheel = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            p.kind = e.type == SDL_FINGERDOWN ? PointerInput::Kind::Down
                     : e.type == SDL_FINGERUP ? PointerInput::Kind::Up
                                              : PointerInput::Kind::Move;
            p.id = e.tfinger.fingerId;
            // Finger positions run from 0 to 1 across the window, so they are scaled by the pixel
            // size directly and not through WindowToPixels: 0.5 on 800 pixels is 400.
            p.position = {e.tfinger.x * static_cast<float>(renderer_->Width()),
                          e.tfinger.y * static_cast<float>(renderer_->Height())};
            break;
        default:
            return;
    }
    handler.Pointer(*this, p);
}

// Runs one turn of the loop and returns false when it should end, either on a quit or after the
// last requested frame.
bool App::Step(AppHandler& handler) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event, handler);
    if (quit_) return false;
    if (paused_) {
#ifndef __EMSCRIPTEN__
        // Nothing is displayed while paused; sleep until the app comes back. (A hidden page gets
        // no frames from the browser at all.)
        SDL_WaitEventTimeout(nullptr, 100);
#endif
        // Moves the clock along while paused, so the first frame after resuming doesn't get the
        // whole pause as its frame time.
        previous_ = SDL_GetPerformanceCounter();
        return true;
    }
    FrameTime time;
    const Uint64 now = SDL_GetPerformanceCounter();
    // With a fixed step, time depends only on the number of frames: at 0.5 the third frame gets
    // 0.5 and a total of 1.5, however long it really took. Otherwise the total is real time since
    // Run began, pauses included.
    if (options_.fixedDt > 0) {
        virtualTime_ += options_.fixedDt;
        time = {static_cast<float>(options_.fixedDt), virtualTime_};
    } else {
        time = {static_cast<float>(static_cast<double>(now - previous_) / frequency_),
                static_cast<double>(now - start_) / frequency_};
    }
    previous_ = now;
    handler.Frame(*this, time);
    ++frame_;
    const bool last = options_.frames > 0 && frame_ >= options_.frames;
    // The picture is read before Present, since the back buffer's contents are undefined
    // afterwards. A failed save doesn't stop the run but makes Run return 1.
    if (last && !options_.screenshot.empty() && !renderer_->SaveScreenshot(options_.screenshot)) {
        status_ = 1;
    }
    renderer_->Present();
    if (statsEvery_ > 0) NoteFrameStats();
    if (frame_ == 1) {
        // How long a player waits for the first picture, from the program's start.
        const auto waited = std::chrono::steady_clock::now() - created_;
        LogInfo("PURRO_HOST first frame " +
                std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()) +
                " ms after start");
    }
    if (last) return false;
    if ((!vsync_ || !renderer_->Presented()) && !options_.headless) {
        // Without vsync, or when the frame was the last one again and nothing was presented to
        // wait on, hold the frame rate near its target instead of spinning.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency_;
        // `now` was read before the handler's frame, so its work and the present count as spent.
        // At a target of 60 a frame that took 10 ms leaves 6.67, and the cast makes that a 6 ms
        // sleep. A late frame doesn't sleep.
        const double wait = 1.0 / targetFps_ - spent;
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    return true;
}

// Adds up frames and logs once `frame_` is a multiple of `statsEvery_`, then starts again from
// zero. Step calls it only when `statsEvery_` is above 0, which the remainder below needs.
void App::NoteFrameStats() {
    statsSum_ += renderer_->LastFrame();
    if (frame_ % statsEvery_ != 0) return;
    const double n = statsEvery_;
    char line[160];
    std::snprintf(line, sizeof line,
                  "PURRO_HOST frames: %.1f draw calls, %.1f texture switches, %.0f pixels a frame, "
                  "%d of %d unchanged",
                  statsSum_.calls / n, statsSum_.switches / n, static_cast<double>(statsSum_.pixels) / n,
                  statsSum_.unchanged, statsEvery_);
    LogInfo(line);
    statsSum_ = {};
}

// Returns the exit status: 0, or 1 if the screenshot could not be saved.
int App::Run(AppHandler& handler) {
    handler.Start(*this);
    // The clock is read after Start, so the time the handler spends loading is not part of the
    // first frame.
    frequency_ = SDL_GetPerformanceFrequency();
    start_ = previous_ = SDL_GetPerformanceCounter();
    virtualTime_ = 0;
    frame_ = 0;
    status_ = 0;
#ifdef __EMSCRIPTEN__
    RunInBrowser(handler);
#endif
    while (Step(handler)) {
    }
    // Reached both after a quit and after the last requested frame, so the handler gets its Quit
    // either way.
    handler.Quit(*this);
    return status_;
}

// Call it before Init creates the window. "Portrait" alone leaves out the upside-down position,
// which SDL names separately.
void RequestPortrait() {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
}

// Whole seconds since 1970, with the fraction dropped. It follows the system clock, so it can jump
// or go backwards when that is changed; frame times use the performance counter instead.
std::int64_t UtcSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace Zorvello::Host
