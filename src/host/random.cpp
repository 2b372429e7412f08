#include "host/random.h"

namespace Zorvello::Host {

Random::Random() : engine_(std::random_device{}()) {}

float Random::Value() {
    // 24 random bits fill a float's mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float lo, float hi) {
    return lo + (hi - lo) * Value();
}

int Random::Range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(engine_);
}

Random& Jitter() {
    static Random instance;
    return instance;
}

}  // namespace Zorvello::Host
