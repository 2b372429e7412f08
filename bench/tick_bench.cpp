// The simulation's hot paths: one tick of a busy alley, and the worst-case offline catch-ups.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "support/mid_game.h"

using namespace Zorvello;

namespace {

const PurroModel& Alley() {
    static const PurroModel alley =
        testing::MidGameAlley(testing::ShippedCatalog(PURRO_CATALOG_FILE));
    return alley;
}

void Describe(benchmark::State& state, const PurroModel& m) {
    state.counters["cats"] = static_cast<double>(m.S.helpers.size());
    state.counters["boxes"] = static_cast<double>(m.S.boxes.size());
    state.counters["junk"] = static_cast<double>(m.S.junk.size());
    state.counters["rivals"] = static_cast<double>(m.S.rivals.size());
}

// Each iteration ticks a fresh copy a few hundred times so the alley stays mid-game.
void OneTick(benchmark::State& state) {
    PurroModel m = Alley();
    Describe(state, m);
    int n = 0;
    for (auto _ : state) {
        m.Tick(0.1f);
        if (++n == 600) {
            state.PauseTiming();
            m = Alley();
            n = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(OneTick)->Unit(benchmark::kMicrosecond);

// Thirty days away without protection: the pass limit is reached, the rest is skipped.
void CatchUpThirtyDays(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        PurroModel m = Alley();
        state.ResumeTiming();
        m.CatchUp(30 * 86400.0);
        benchmark::DoNotOptimize(m.S.fish);
    }
}
BENCHMARK(CatchUpThirtyDays)->Unit(benchmark::kMillisecond);

// The same with a truce running for the whole absence: income is extrapolated after 900 s.
void CatchUpThirtyDaysWithTruce(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        PurroModel m = Alley();
        m.AddTruce(31 * 86400.0f);
        state.ResumeTiming();
        m.CatchUp(30 * 86400.0);
        benchmark::DoNotOptimize(m.S.fish);
    }
}
BENCHMARK(CatchUpThirtyDaysWithTruce)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
