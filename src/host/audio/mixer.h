// The one-shot mixer: voices with a pitch each, and one-shots started on them that overlap (a
// voice may still be sounding an earlier clip). Every one-shot keeps the volume and the pitch it
// started with, is resampled by linear interpolation and may start a given number of frames
// later on the mixer's own clock. The mix is float stereo through a soft limiter. No locking and
// no allocation while mixing: the device serializes access.
#pragma once

#include <array>
#include <cstdint>

#include "host/audio/audio_clip.h"

namespace Zorvello::Host {

class Mixer {
public:
    static constexpr int MaxVoices = 32;
    // One-shots sounding at once; the oldest gives way when a new one finds no free slot.
    static constexpr int MaxSounds = 64;
    // Below this level the output is untouched; above it it bends smoothly toward 1.
    static constexpr float LimiterKnee = 0.8f;

    explicit Mixer(int rate);

    int Rate() const { return rate_; }
    // A new voice at pitch 1; -1 when all are taken.
    int AddVoice();
    int Voices() const { return voices_; }
    // Applies to one-shots started afterwards. Kept within 1/16 .. 16.
    void SetPitch(int voice, float pitch);
    float Pitch(int voice) const;

    // Starts `clip` on `voice` at `volume` (negative or not finite: silent) after `delayFrames`
    // frames of the mixer's clock. Ignored for an unknown voice or a null clip.
    void PlayOneShot(int voice, ClipPtr clip, float volume, std::int64_t delayFrames = 0);
    // One-shots started on the voice that have not finished (waiting ones included).
    int Sounding(int voice) const;

    // Overwrites `frames` interleaved stereo frames of `out` and advances the clock.
    void Mix(float* out, int frames);
    std::int64_t Clock() const { return clock_; }

private:
    struct Sound {
        // Finished sounds keep their clip until the slot is reused, so the audio thread never
        // frees memory.
        ClipPtr clip;
        int voice = -1;
        float volume = 0;
        std::uint64_t position = 0;  // in clip frames, 32.32 fixed point
        std::uint64_t step = 0;      // clip frames per output frame, 32.32 fixed point
        std::int64_t startAt = 0;
        std::uint64_t serial = 0;
        bool active = false;
    };

    void MixSound(Sound& sound, float* out, int frames);

    int rate_;
    int voices_ = 0;
    std::array<float, MaxVoices> pitch_{};
    std::array<Sound, MaxSounds> sounds_{};
    std::uint64_t serial_ = 0;
    std::int64_t clock_ = 0;
};

// The limiter's curve: identity up to the knee, then a tanh shoulder that never passes 1.
float SoftLimit(float sample);

}  // namespace Zorvello::Host
