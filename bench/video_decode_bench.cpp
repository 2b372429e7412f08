// Cost of one intro frame: decoding it and uploading its planes into the player's texture, on
// the headless renderer, as the intro does every display frame that shows a new clip frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "host/renderer.h"
#include "host/resources.h"
#include "host/video/video_player.h"

namespace {

using namespace Zorvello::Host;

void DecodeAndShowFrame(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(SDL_INIT_VIDEO);
    auto renderer = Renderer::Headless(540, 960);
    Resources resources(PURRO_DEFAULT_ASSETS);
    VideoPlayer player(*renderer);
    std::int64_t frames = 0;
    double now = 0;
    for (auto _ : state) {
        if (!player.IsPlaying()) {
            state.PauseTiming();
            player.Load(resources, "Purro/Intro/brumold");
            player.Prepare();
            now = 0;
            player.Play(now);
            state.ResumeTiming();
        }
        now += 1.0 / player.FrameRate();  // exactly one new clip frame per step
        player.Update(now);
        ++frames;
    }
    state.SetItemsProcessed(frames);
    state.SetLabel("per clip frame");
    SDL_Quit();
}
BENCHMARK(DecodeAndShowFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
