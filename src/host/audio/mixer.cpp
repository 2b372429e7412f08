/*
 * Sums overlapping clips into stereo blocks, resampling each as it goes. PlayOneShot freezes the
 * voice's pitch into a step and claims a slot; each Mix call then walks the active slots, adds
 * their samples, limits the sum and moves the clock on. Slots carry their read position from block
 * to block, so a clip continues where the last block stopped. Callers must keep these calls from
 * overlapping.
 */
#include "host/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace Zorvello::Host {
namespace {

// Positions are fixed point: 32 bits of frame and 32 of fraction, so stepping adds integers.
constexpr int FracBits = 32;
constexpr std::uint64_t FracMask = (std::uint64_t{1} << FracBits) - 1;
constexpr float FracOne = 4294967296.0f;

}  // namespace

float SoftLimit(float x) {
    const float a = std::fabs(x);
    if (a <= Mixer::LimiterKnee) return x;
    const float room = 1.0f - Mixer::LimiterKnee;
    // At x = 1 the excess 0.2 over room 0.2 gives tanh(1) = 0.76, so about 0.95 comes out. The
    // slope is 1 at the knee, so the curve has no kink there.
    const float bent = Mixer::LimiterKnee + room * std::tanh((a - Mixer::LimiterKnee) / room);
    return std::copysign(bent, x);
}

Mixer::Mixer(int rate) : rate_(rate > 0 ? rate : 48000) {
    pitch_.fill(1.0f);
}

int Mixer::AddVoice() {
    if (voices_ >= MaxVoices) return -1;
    pitch_[static_cast<std::size_t>(voices_)] = 1.0f;
    return voices_++;
}

void Mixer::SetPitch(int voice, float pitch) {
    if (voice < 0 || voice >= voices_) return;
    if (!std::isfinite(pitch)) pitch = 1.0f;
    pitch_[static_cast<std::size_t>(voice)] = std::clamp(pitch, 1.0f / 16, 16.0f);
}

float Mixer::Pitch(int voice) const {
    return voice >= 0 && voice < voices_ ? pitch_[static_cast<std::size_t>(voice)] : 1.0f;
}

void Mixer::PlayOneShot(int voice, ClipPtr clip, float volume, std::int64_t delayFrames) {
    if (voice < 0 || voice >= voices_ || !clip || clip->Frames() == 0) return;
    Sound* slot = nullptr;
    for (Sound& s : sounds_) {
        if (!s.active) {
            slot = &s;
            break;
        }
        // While no free slot has turned up, remember the lowest serial, the earliest started; that
        // sound is cut off if every slot is active.
        if (!slot || s.serial < slot->serial) slot = &s;
    }
    const double step =
        static_cast<double>(pitch_[static_cast<std::size_t>(voice)]) * clip->Rate() / rate_;
    // A 24000 Hz clip at pitch 1 on a 48000 Hz mixer steps half a frame, stored as 2^31.
    const auto fixedStep = static_cast<std::uint64_t>(std::llround(step * FracOne));
    *slot = Sound{std::move(clip),
                  voice,
                  std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f,
                  0,
                  fixedStep,
                  clock_ + std::max<std::int64_t>(delayFrames, 0),
                  ++serial_,
                  true};
}

int Mixer::Sounding(int voice) const {
    return static_cast<int>(std::count_if(sounds_.begin(), sounds_.end(), [voice](const Sound& s) {
        return s.active && s.voice == voice;
    }));
}

void Mixer::MixSound(Sound& sound, float* out, int frames) {
    // A sound due at 1000 with the clock at 768 begins 232 frames into this block; one already
    // under way gives 0.
    const std::int64_t begin = std::max<std::int64_t>(sound.startAt - clock_, 0);
    if (begin >= frames) return;
    const float* samples = sound.clip->Samples();
    const std::uint64_t end = static_cast<std::uint64_t>(sound.clip->Frames()) << FracBits;
    // Locals, not the record's fields: the output could alias them as far as the compiler knows.
    const float volume = sound.volume;
    const std::uint64_t step = sound.step;
    std::uint64_t position = sound.position;
    for (int i = static_cast<int>(begin); i < frames && position < end; ++i) {
        // Position 2.25 reads index 2 with frac 0.25: three quarters of frame 2 and a quarter of
        // frame 3.
        const auto index = static_cast<std::size_t>(position >> FracBits);
        // The clip's silent pad frame makes index + 1 always readable.
        const float frac = static_cast<float>(position & FracMask) * (1.0f / FracOne);
        const float* a = samples + 2 * index;
        out[2 * i] += (a[0] + (a[2] - a[0]) * frac) * volume;
        out[2 * i + 1] += (a[1] + (a[3] - a[1]) * frac) * volume;
        position += step;
    }
    sound.position = position;
    if (position >= end) sound.active = false;
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + 2 * static_cast<std::ptrdiff_t>(frames), 0.0f);
    for (Sound& sound : sounds_) {
        if (sound.active) MixSound(sound, out, frames);
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = SoftLimit(out[i]);
    // Advanced last, because MixSound measures startAt against the clock at the block's start.
    clock_ += frames;
}

}  // namespace Zorvello::Host
