#include "host/random.h"

#include <cstdlib>
#include <string>

#include "host/log.h"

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

namespace {

// PURRO_JITTER_SEED fixes the jitter, so that two runs of a build draw the same frames and their
// screenshots can be compared pixel by pixel.
Random Fresh() {
    const char* seed = std::getenv("PURRO_JITTER_SEED");
    if (!seed || !*seed) return Random();
    char* end = nullptr;
    const unsigned long value = std::strtoul(seed, &end, 10);
    if (*end != '\0') {
        LogWarning(std::string("PURRO_JITTER_SEED is not a number: ") + seed);
        return Random();
    }
    return Random(static_cast<std::uint32_t>(value));
}

}  // namespace

Random& Jitter() {
    static Random instance = Fresh();
    return instance;
}

void RestartJitter() {
    Jitter() = Fresh();
}

}  // namespace Zorvello::Host
