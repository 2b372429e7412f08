// The routing of the model's sounds, the ambient wheel ticking and broom, the vibration of a tap,
// and the performance line.

#include <cmath>
#include <string>

#include "game/purro_game.h"
#include "game/sound_rules.h"
#include "host/log.h"
#include "host/random.h"

namespace Zorvello {

// RouteSound decides which clips one model sound becomes, each with its own volume scale and
// delay; a route with a count of zero stays silent.
void PurroGame::Sound(std::string_view name, int arg) {
    if (!Audio) return;
    const Alley::SoundRoute route = Alley::RouteSound(name, arg, Model && Model->S.reducedMotion);
    // Zero lies in the past, so the next Ambience call ticks at once instead of waiting out the
    // previous spin's interval.
    if (route.startWheel) nextTick = 0;
    for (int i = 0; i < route.count; ++i) {
        const Alley::SoundPlay& play = route.plays[static_cast<std::size_t>(i)];
        Audio->Play(play.name, play.scale, play.delay);
    }
}

void PurroGame::Play(std::string_view sound) {
    if (Audio) Audio->Play(sound, 1);
}

void PurroGame::Ambience() {
    if (!Model || !Audio) return;
    const GameState& s = Model->S;
    const double t = s.time;
    if (s.wheelReward >= 0 && t >= nextTick) {
        Audio->Play("wheel_tick", 1);
        nextTick = Alley::NextWheelTick(t, s.wheelClaimAt);
    }
    if (Model->PanchaOut() && t >= nextBroom) {
        Audio->Play("broom", 0.7f);
        // The random part keeps the sweeps from falling into a fixed beat; it comes from the
        // jitter source, so the model's random sequence is untouched.
        nextBroom = t + 0.8 + 0.4 * static_cast<double>(Host::Jitter().Value());
    }
}

void PurroGame::Feedback() {
    Alley::Vibrate(vibrator.get(), Model && Model->S.haptics);
}

// Call once per frame. Averages over the whole interval of about 30 real seconds: 1800 frames in
// 30 s log as 60.
void PurroGame::Perf() {
    perfFrames += 1;
    perfTime += realDt;
    if (static_cast<float>(realTime) < perfAt) return;
    perfAt = static_cast<float>(realTime) + 30;
    // The lower bound keeps the first call, with hardly any time summed, from dividing by zero.
    const float fps = perfFrames / std::max(0.01f, perfTime);
    const std::size_t boxes = Model ? Model->S.boxes.size() : 0;
    const std::size_t cats = Model ? Model->S.helpers.size() : 0;
    Host::LogInfo("PURRO_PERF fps " + std::to_string(static_cast<long long>(std::nearbyint(fps))) +
                  ", boxes " + std::to_string(boxes) + ", cats " + std::to_string(cats) +
                  ", menu " + (menu.empty() ? std::string("-") : menu));
    perfFrames = 0;
    perfTime = 0;
}

}  // namespace Zorvello
