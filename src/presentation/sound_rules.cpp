/*
 * Turns a model event name and its argument into at most two sounds, and sets the pace of the
 * wheel's ticks and the tap's vibration. RouteSound picks material and class sounds from tables
 * built on first use, and passes a name it has no rule for through unchanged. Routes hold views,
 * not copies, so those tables are static and the caller's name must outlive the route.
 */
#include "presentation/sound_rules.h"

#include <algorithm>
#include <string>

#include "model/tables.h"

namespace Zorvello::Alley {
namespace {

// "hit_" + material and "recruit_" + class, made once so routing allocates nothing.
template <std::size_t N>
std::array<std::string, N> Prefixed(std::string_view prefix,
                                    const std::array<std::string_view, N>& names) {
    std::array<std::string, N> out;
    for (std::size_t i = 0; i < N; ++i) out[i] = std::string(prefix) + std::string(names[i]);
    return out;
}

const std::array<std::string, MaterialCount>& HitSounds() {
    static const auto table = Prefixed("hit_", Materials);
    return table;
}

const std::array<std::string, CatClasses>& RecruitSounds() {
    static const auto table = Prefixed("recruit_", Cats);
    return table;
}

SoundRoute One(std::string_view name, float scale = 1, float delay = 0) {
    SoundRoute r;
    r.plays[0] = {name, scale, delay};
    r.count = 1;
    return r;
}

SoundRoute Two(SoundPlay first, SoundPlay second) {
    SoundRoute r;
    r.plays = {first, second};
    r.count = 2;
    return r;
}

}  // namespace

SoundRoute RouteSound(std::string_view name, int arg, bool reducedMotion) {
    const auto in = [](int i, int n) { return i >= 0 && i < n; };
    if (name == "hit" || name == "cat_hit") {
        // A material the model does not know has no sound.
        if (!in(arg, MaterialCount)) return {};
        return One(HitSounds()[static_cast<std::size_t>(arg)], name == "hit" ? 1.0f : 0.55f);
    }
    // The box lands when its drop from the can ends.
    if (name == "box_land") return One("box_land", 1, reducedMotion ? 0.0f : 0.45f);
    if (name == "rival_hit") return Two({"rival_punch"}, {"rival_hit"});
    if (name == "rival_flee") return Two({"rival_punch"}, {"rival_flee", 1, 0.1f});
    if (name == "recruit") {
        if (!in(arg, CatClasses)) return {};
        return One(RecruitSounds()[static_cast<std::size_t>(arg)]);
    }
    if (name == "wheel_spin") {
        SoundRoute r;
        r.startWheel = true;
        return r;
    }
    return One(name);
}

double NextWheelTick(double t, double claimAt) {
    const double r = (claimAt - t) / 2;
    // r is half the seconds left, so p is 0 until 2 s before the claim. With 1 s left r and p are
    // 0.5 and the step is 0.05 + 0.28 * 0.25 = 0.12 s; past the claim p is 1.
    const double p = r < 0 ? 1 : 1 - std::min(1.0, r);
    return t + 0.05 + 0.28 * p * p;
}

void Vibrate(Host::VibratorBridge* bridge, bool haptics) {
    if (!haptics || !bridge) return;
    const int sdk = bridge->SdkInt();
    if (sdk < 0) return;  // the system could not be asked: stay still
    // The one-shot call needs VibrationEffect, so an older system gets the plain timed call
    // instead.
    if (sdk >= NewVibratorSdk) {
        bridge->VibrateOneShot(TapVibration, -1);  // -1: the device's default amplitude
    } else {
        bridge->VibrateLegacy(TapVibration);
    }
}

}  // namespace Zorvello::Alley
