// The routing of the model's sounds, and the ambient wheel ticking and broom.

#include "ui/sound_cues.h"

#include "host/random.h"
#include "presentation/sound_rules.h"

namespace Zorvello {

// A route that starts the wheel sets the next tick to 0, so the first frame with a reward pending
// ticks at once instead of waiting for a time left from an earlier spin.
void SoundCues::Play(std::string_view name, int arg) {
    const Alley::SoundRoute route = Alley::RouteSound(name, arg, model_.S.reducedMotion);
    if (route.startWheel) nextTick_ = 0;
    for (int i = 0; i < route.count; ++i) {
        const Alley::SoundPlay& play = route.plays[static_cast<std::size_t>(i)];
        audio_.Play(play.name, play.scale, play.delay);
    }
}

void SoundCues::Animate() {
    const GameState& s = model_.S;
    const double t = s.time;
    if (s.wheelReward >= 0 && t >= nextTick_) {
        audio_.Play("wheel_tick", 1);
        nextTick_ = Alley::NextWheelTick(t, s.wheelClaimAt);
    }
    // The next sweep is set from the current time, so a long frame gives one sweep, not a burst.
    if (model_.PanchaOut() && t >= nextBroom_) {
        audio_.Play("broom", 0.7f);
        nextBroom_ = t + 0.8 + 0.4 * static_cast<double>(Host::Jitter().Value());
    }
}

}  // namespace Zorvello
