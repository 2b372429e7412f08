// The simulation's hot paths: one tick and the offline catch-ups, over the busy mid-game alley
// and over the alleys the built-in player has after 1, 6 and 24 hours.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "alloc_counter.h"
#include "support/mid_game.h"
#include "support/played_states.h"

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

// Ticks `m` once an iteration, counting the allocations; `every` runs after each tick and may
// start the alley again.
template <class Every>
void CountedTicks(benchmark::State& state, PurroModel& m, Every every) {
    long allocations = 0, ticks = 0;
    for (auto _ : state) {
        long before = AllocationCount();
        m.Tick(0.1f);
        allocations += AllocationCount() - before;
        ++ticks;
        every();
    }
    state.counters["allocs/tick"] =
        ticks ? static_cast<double>(allocations) / static_cast<double>(ticks) : 0;
}

// Each iteration ticks a fresh copy a few hundred times so the alley stays as it was.
void TickFrom(benchmark::State& state, const PurroModel* start) {
    PurroModel m = *start;
    Describe(state, m);
    int n = 0;
    CountedTicks(state, m, [&] {
        if (++n < 600) return;
        state.PauseTiming();
        m = *start;
        n = 0;
        state.ResumeTiming();
    });
}

// Allocations once an alley has been ticking for a while (3000 ticks, five minutes of play), with
// no fresh copy: a steady tick should allocate nothing.
void SteadyTick(benchmark::State& state, const PurroModel* start) {
    PurroModel m = *start;
    for (int t = 0; t < 3000; ++t) m.Tick(0.1f);
    Describe(state, m);
    CountedTicks(state, m, [] {});
}

void OneTick(benchmark::State& state) {
    TickFrom(state, &Alley());
}
BENCHMARK(OneTick)->Unit(benchmark::kMicrosecond);

// OneTick's 600 ticks from the bench alley, each timed alone: how the time splits between the
// ticks that add a record (a box dropped, the piles an opening spills) and the quiet rest. Timed
// alone, a tick takes longer than in OneTick (the clock's reads keep the processor from starting
// one tick while the last ends): `timed_ns` is the mean of them all, to scale by.
void TickSpread(benchmark::State& state) {
    double quiet = 0, adding = 0;
    long quietTicks = 0, addingTicks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PurroModel m = Alley();
        state.ResumeTiming();
        for (int t = 0; t < 600; ++t) {
            const Id before = m.S.sequence;
            const auto start = std::chrono::steady_clock::now();
            m.Tick(0.1f);
            const std::chrono::duration<double, std::nano> took =
                std::chrono::steady_clock::now() - start;
            if (m.S.sequence != before) {
                adding += took.count();
                ++addingTicks;
            } else {
                quiet += took.count();
                ++quietTicks;
            }
        }
    }
    auto mean = [](double ns, long ticks) { return ticks ? ns / static_cast<double>(ticks) : 0; };
    state.counters["timed_ns"] = mean(quiet + adding, quietTicks + addingTicks);
    state.counters["quiet_ns"] = mean(quiet, quietTicks);
    state.counters["adding_ns"] = mean(adding, addingTicks);
    state.counters["adding_ticks"] = mean(static_cast<double>(addingTicks),
                                          addingTicks + quietTicks);
    state.counters["adding_time"] = adding + quiet > 0 ? adding / (adding + quiet) : 0;
}
BENCHMARK(TickSpread)->Unit(benchmark::kMillisecond);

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

const ContentCatalog& Catalog() {
    static const ContentCatalog catalog = testing::ShippedCatalog(PURRO_CATALOG_FILE);
    return catalog;
}

void PlayedCatchUp(benchmark::State& state, const PurroModel* start, testing::Away how) {
    Describe(state, *start);
    for (auto _ : state) {
        state.PauseTiming();
        PurroModel m = *start;
        testing::LeaveAlley(m, how);
        state.ResumeTiming();
        m.CatchUp(30 * 86400.0);
        benchmark::DoNotOptimize(m.S.fish);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Loaded once; every case starts from a copy.
    static std::vector<std::unique_ptr<PurroModel>> played;
    for (const char* hours : {"1h", "6h", "24h"}) {
        played.push_back(std::make_unique<PurroModel>(
            Catalog(), testing::PlayedState(PURRO_STATES_DIR, std::string("alley-") + hours)));
        const PurroModel* start = played.back().get();
        std::string name = hours;
        benchmark::RegisterBenchmark(("PlayedTick/" + name).c_str(), TickFrom, start)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("SteadyTick/" + name).c_str(), SteadyTick, start)
            ->Unit(benchmark::kMicrosecond);
        const std::pair<const char*, testing::Away> forms[] = {
            {"AsSaved", testing::Away::AsSaved},
            {"NoRivals", testing::Away::NoRivals},
            {"Truce", testing::Away::Truce}};
        for (const auto& [form, how] : forms)
            benchmark::RegisterBenchmark(("PlayedCatchUp/" + name + "/" + form).c_str(),
                                         PlayedCatchUp, start, how)
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
