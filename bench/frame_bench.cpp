// A whole frame of the game as the app runs it: the tick, the world drawing, the HUD, the layout
// and the headless software renderer's drawing. The scenes: a new game; the alley a real player
// has after six hours (157 cats, 106 boxes, 530 junk piles), loaded as saved just now, so its
// cats are out at work; the houses menu open over it; the same alley loaded a week after it was
// saved, when every cat has gone into hiding from the rivals (the card of the time away closed),
// alone and with the houses menu open; and the intro's first clip playing over the game. Each scene runs twice: drawn, and with the
// renderer's submission switched off, which leaves the game's own work.
// Besides the time, each row counts per timed frame what the renderer did with the draws (`drawn`
// and so on) and handed to SDL (`calls`, `switches` of texture between calls, `pixels` those
// calls may change, `screens` the same in whole screens; `unchanged`, the share of frames that
// were the frame before and were neither drawn nor presented), and gives the process's peak resident
// memory so far (`peak_MB`): run one scene a process (--benchmark_filter) for the scene's own.
// With PURRO_FRAME_SHOTS=DIR each drawn scene also saves one frame, taken before the timing at a
// fixed frame count, as DIR/frame-<scene>.png, so two builds' pictures can be compared.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "alloc_counter.h"
#include "controller/purro_game.h"
#include "host/app.h"
#include "model/purro_save.h"
#include "support/played_states.h"

using namespace Zorvello;

namespace {

enum class Scene { New, Alley, Houses, Hidden, HiddenMenu, Intro };

constexpr float Dt = 1.0f / 60;
// The intro's first clip is opaque over the game until about 2.6 s; its frames are measured from
// the third on (the intro builds the game on its second), then the intro starts again.
constexpr int IntroFrames = 150;
// The alley changes as it plays (the cats break the boxes and nobody taps the can for more), so
// the other scenes start again after this many frames: every measured frame is one of the same
// stretch of play, whatever the number of iterations.
constexpr int WarmUpFrames = 60;
constexpr int SceneFrames = 600;
// Long enough away for the rivals to have sent every cat of the six-hour alley into hiding.
constexpr std::int64_t HiddenAway = 7 * 24 * 3600;

// A data folder holding the six-hour save, so the game loads it as it would on a phone; an empty
// one for a new game. Named after the process, so that runs side by side never share one, and
// gone with the benchmark.
struct SceneFolder {
    std::filesystem::path path;
    explicit SceneFolder(Scene scene)
        : path(std::filesystem::temp_directory_path() /
               ((scene == Scene::New ? "purro-frame-bench-new-" : "purro-frame-bench-") +
                std::to_string(getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        if (scene != Scene::New) {
            std::ofstream(path / std::string(PurroSave::FileName), std::ios::binary)
                << testing::ReadText(std::string(PURRO_STATES_DIR) + "/alley-6h.json");
        }
    }
    ~SceneFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    SceneFolder(const SceneFolder&) = delete;
    SceneFolder& operator=(const SceneFolder&) = delete;
};

// The process's peak resident memory so far, in MB (VmHWM); 0 where /proc has none.
double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024;
    }
    return 0;
}

struct Run {
    std::unique_ptr<Host::App> app;
    std::unique_ptr<PurroGame> game;
    double now = 0;
    int frames = 0;

    // The game's clock stands still at the moment the save was written (a week later for the
    // hidden alley), so a load catches up no time away (a week).
    bool Start(Scene scene) {
        game.reset();
        std::int64_t now = testing::PlayedState(PURRO_STATES_DIR, "alley-6h").savedUtc;
        if (scene == Scene::Hidden || scene == Scene::HiddenMenu) now += HiddenAway;
        game = std::make_unique<PurroGame>(*app, [now] { return now; });
        frames = 0;
        if (scene == Scene::Intro) {
            game->Start(*app);
            return game->Intro() != nullptr;
        }
        if (!game->Initialize(true)) return false;
        if (scene == Scene::Hidden || scene == Scene::HiddenMenu) game->CloseAway(false);
        if (scene == Scene::Houses || scene == Scene::HiddenMenu) game->Open("houses");
        return true;
    }

    void Frame() {
        now += Dt;
        ++frames;
        game->Frame(*app, {Dt, now});
        app->GetRenderer().Present();
    }
};

const char* SceneName(Scene scene) {
    switch (scene) {
        case Scene::New: return "new";
        case Scene::Alley: return "alley";
        case Scene::Houses: return "houses";
        case Scene::Hidden: return "hidden";
        case Scene::HiddenMenu: return "hidden-houses";
        case Scene::Intro: return "intro";
    }
    return "?";
}

void Frame(benchmark::State& state, Scene scene, bool drawn) {
    Host::AppOptions options;
    options.headless = true;
    options.width = 450;
    options.height = 975;
    const SceneFolder folder(scene);
    options.dataDir = folder.path.string();
    Run run;
    run.app = std::make_unique<Host::App>(options);
    if (!run.app->Init() || !run.Start(scene)) {
        state.SkipWithError("the game did not start");
        return;
    }
    run.app->GetRenderer().SetSubmit(drawn);
    // Warm up: the textures are loaded, the pools have grown, the sheet has slid in.
    auto warmUp = [&] {
        for (int i = 0; i < (scene == Scene::Intro ? 2 : WarmUpFrames); ++i) run.Frame();
    };
    warmUp();
    if (const char* shots = std::getenv("PURRO_FRAME_SHOTS"); shots && drawn) {
        // A few more frames: the intro's clip is well under way by then.
        for (int i = 0; i < 60; ++i) run.Frame();
        std::filesystem::create_directories(shots);
        run.app->GetRenderer().SaveScreenshot(std::string(shots) + "/frame-" + SceneName(scene) +
                                              ".png");
    }
    long allocations = 0;
    // What the renderer did with the timed frames' draws, summed.
    Host::Renderer::FrameStats drew;
    for (auto _ : state) {
        if (run.frames >= (scene == Scene::Intro ? IntroFrames : SceneFrames)) {
            state.PauseTiming();
            run.Start(scene);
            warmUp();
            state.ResumeTiming();
        }
        const long before = AllocationCount();
        run.Frame();
        allocations += AllocationCount() - before;
        drew += run.app->GetRenderer().LastFrame();
    }
    // Heap allocations per frame, the starts again left out.
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // Per frame, as the timed frames averaged.
    auto perFrame = [&state](const char* name, double sum) {
        state.counters[name] = benchmark::Counter(sum, benchmark::Counter::kAvgIterations);
    };
    perFrame("drawn", drew.drawn);
    perFrame("covered", drew.covered);
    perFrame("repeated", drew.repeated);
    perFrame("prescaled", drew.prescaled);
    perFrame("rendered", drew.rendered);
    perFrame("mirrored", drew.mirrored);
    perFrame("tinted", drew.tinted);
    perFrame("stretched", drew.stretched);
    perFrame("turned", drew.turned);
    perFrame("calls", drew.calls);
    perFrame("switches", drew.switches);
    perFrame("pixels", static_cast<double>(drew.pixels));
    perFrame("unchanged", drew.unchanged);
    perFrame("screens",
             static_cast<double>(drew.pixels) / (static_cast<double>(options.width) * options.height));
    run.app->GetRenderer().SetSubmit(true);
    if (const PurroModel* model = run.game->Model()) {
        const auto& cats = model->S.helpers;
        state.counters["cats"] = static_cast<double>(cats.size());
        state.counters["hidden"] = static_cast<double>(
            std::count_if(cats.begin(), cats.end(), [](const Helper& h) { return h.hidden; }));
        state.counters["boxes"] = static_cast<double>(model->S.boxes.size());
    }
    state.counters["peak_MB"] = PeakMegabytes();
}

// From nothing to the first frame of a scene on the screen: the app and its renderer started,
// the save read and caught up, the screens built, the frame drawn and presented, as a start of
// the game past its intro does it (the textures are read afresh each time; the files are in the
// page cache after the first).
void FirstFrame(benchmark::State& state, Scene scene) {
    Host::AppOptions options;
    options.headless = true;
    options.width = 450;
    options.height = 975;
    const SceneFolder folder(scene);
    options.dataDir = folder.path.string();
    for (auto _ : state) {
        Run run;
        run.app = std::make_unique<Host::App>(options);
        if (!run.app->Init() || !run.Start(scene)) {
            state.SkipWithError("the game did not start");
            return;
        }
        run.Frame();
    }
    state.counters["peak_MB"] = PeakMegabytes();
}

BENCHMARK_CAPTURE(FirstFrame, Alley, Scene::Alley)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstFrame, NewGame, Scene::New)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(Frame, NewGame, Scene::New, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, Alley, Scene::Alley, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, HousesMenu, Scene::Houses, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, HiddenAlley, Scene::Hidden, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, HiddenAlleyMenu, Scene::HiddenMenu, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, Intro, Scene::Intro, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, NewGameGameOnly, Scene::New, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, AlleyGameOnly, Scene::Alley, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, HousesMenuGameOnly, Scene::Houses, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, HiddenAlleyGameOnly, Scene::Hidden, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, IntroGameOnly, Scene::Intro, false)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
