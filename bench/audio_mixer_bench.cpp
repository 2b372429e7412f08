// CPU cost of the mixer: one second of 48 kHz stereo with 16 one-shots sounding all the time, at
// a pitch other than 1 and from 44.1 kHz clips (so every frame interpolates), mixed in the
// device's 512-frame blocks. The figure is the time per second of audio.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "host/audio/mixer.h"

namespace {

using Zorvello::Host::AudioClip;
using Zorvello::Host::Mixer;

void MixOneSecond(benchmark::State& state) {
    const int sounds = static_cast<int>(state.range(0));
    std::vector<float> stereo;
    for (int i = 0; i < 44100 * 4; ++i) {
        const float v = 0.3f * std::sin(static_cast<float>(i) * 0.05f);
        stereo.insert(stereo.end(), {v, v});
    }
    auto clip = std::make_shared<AudioClip>("tone_a", 44100, std::move(stereo));
    Mixer mixer(48000);
    for (int v = 0; v < 8; ++v) mixer.SetPitch(mixer.AddVoice(), 0.95f + 0.01f * v);
    std::vector<float> block(2 * 512);
    for (auto _ : state) {
        state.PauseTiming();
        for (int s = 0; s < sounds; ++s) mixer.PlayOneShot(s % 8, clip, 0.4f);
        state.ResumeTiming();
        for (int at = 0; at < 48000; at += 512) mixer.Mix(block.data(), 512);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetLabel("per second of audio");
}
BENCHMARK(MixOneSecond)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
