#pragma once

// What the alley sounds like beyond the taps' clicks: the model's sound events routed to the
// sound bank (sound_rules.h), the pending wheel's ticking and Pancha's broom while she sweeps.

#include <string_view>

#include "media/audio.h"
#include "model/model.h"

namespace Zorvello {

class SoundCues {
public:
    SoundCues(const PurroModel& model, PurroAudio& audio) : model_(model), audio_(audio) {}
    SoundCues(const SoundCues&) = delete;
    SoundCues& operator=(const SoundCues&) = delete;

    // The model's sound event `name` (with its argument).
    void Play(std::string_view name, int arg);
    // Once per frame: the ticks and sweeps that are due.
    void Animate();

    // The game time of the wheel's next tick and the broom's next sweep.
    double NextTick() const { return nextTick_; }
    double NextBroom() const { return nextBroom_; }

private:
    const PurroModel& model_;
    PurroAudio& audio_;
    double nextTick_ = 0;
    double nextBroom_ = 0;
};

}  // namespace Zorvello
