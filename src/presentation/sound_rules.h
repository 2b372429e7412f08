#pragma once

// How the model's sound events become the sound bank's plays, the wheel's ticking rhythm, and
// the one short vibration of a tap.

#include <array>
#include <string_view>

#include "host/vibrator.h"

namespace Zorvello::Alley {

struct SoundPlay {
    std::string_view name;
    float scale = 1;
    float delay = 0;  // seconds
    bool operator==(const SoundPlay&) const = default;
};

// What one model event plays: up to two sounds, and whether the wheel starts ticking.
struct SoundRoute {
    std::array<SoundPlay, 2> plays{};
    int count = 0;
    bool startWheel = false;
};

// The names played stay valid for the run (a table entry, or `name` itself).
SoundRoute RouteSound(std::string_view name, int arg, bool reducedMotion);

// When the wheel ticks next after a tick at t, for a reward claimed at `claimAt`: every 0.05 s
// until the last 2 s, slowing down over them, every 0.33 s after the claim time.
double NextWheelTick(double t, double claimAt);

inline constexpr std::int64_t TapVibration = 8;  // milliseconds
inline constexpr int NewVibratorSdk = 26;        // VibrationEffect exists from here on

// One short vibration through `bridge` (none: no vibrator), only with haptics on.
void Vibrate(Host::VibratorBridge* bridge, bool haptics);

}  // namespace Zorvello::Alley
