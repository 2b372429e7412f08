// Drawing a busy alley once per frame: the time the alley view takes to build, sort and reconcile
// the draw list with the pooled world images (with the stars, coins and field controls drawn over
// it), and the heap allocations it makes per frame once the pools and caches have grown (the goal
// is none).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "alloc_counter.h"
#include "controller/purro_game.h"
#include "host/app.h"
#include "support/mid_game.h"
#include "ui/alley_view.h"

using namespace Zorvello;

namespace {

// With `simulate`, the alley lives (cats work, boxes break, junk appears and is carried off), so
// new things bring new images; without it only the clock moves, so every animation still runs
// over the same things: the steady state.
void DrawBusyAlley(benchmark::State& state, bool simulate) {
    Host::AppOptions options;
    options.headless = true;
    options.width = 390;
    options.height = 844;
    options.dataDir = (std::filesystem::temp_directory_path() / "purro-draw-bench").string();
    Host::App app(options);
    if (!app.Init()) {
        state.SkipWithError("no headless host");
        return;
    }
    PurroGame game(app);
    if (!game.Initialize(false)) {
        state.SkipWithError("the game did not start");
        return;
    }
    const PurroModel alley = testing::MidGameAlley(game.Model()->Catalog);
    game.Model()->S = alley.S;
    // Warm up: every image, cached id and key exists, the pools have their size.
    for (int i = 0; i < 120; ++i) {
        game.Model()->Tick(0.1f);
        game.AnimateAlley();
    }
    long allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (simulate) {
            game.Model()->Tick(1.0f / 60);
        } else {
            game.Model()->S.time += 1.0 / 60;
        }
        const long before = AllocationCount();
        state.ResumeTiming();
        game.AnimateAlley();
        state.PauseTiming();
        allocations += AllocationCount() - before;
        ++frames;
        state.ResumeTiming();
    }
    state.counters["draws"] = static_cast<double>(game.Alley().Drawn());
    state.counters["images"] = static_cast<double>(game.Alley().Images());
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}
BENCHMARK_CAPTURE(DrawBusyAlley, Living, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawBusyAlley, Still, false)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
