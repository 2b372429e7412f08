// A general random source for the presentation's jitter (star spin, coin paths, sound variants).
// It is separate from the simulation's own generator and never touches the game state.
#pragma once

#include <cstdint>
#include <random>

namespace Zorvello::Host {

class Random {
public:
    Random();  // seeded from the system's entropy
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    float Value();                       // in [0, 1)
    float Range(float lo, float hi);     // in [lo, hi)
    int Range(int lo, int hiExclusive);  // in [lo, hiExclusive); lo when the range is empty

private:
    std::mt19937 engine_;
};

// The shared instance for code that does not keep its own.
Random& Jitter();
// Starts the shared instance again, from PURRO_JITTER_SEED when it is set: a test's frames are
// then the same whatever ran before it in the process.
void RestartJitter();

}  // namespace Zorvello::Host
