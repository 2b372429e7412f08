// A sound clip decoded once into float stereo frames at its own sample rate, ready for the mixer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/resources.h"

namespace Zorvello::Host {

class AudioClip {
public:
    // `stereo` holds interleaved left/right samples; one silent frame is appended so the
    // mixer's interpolation never reads past the end.
    AudioClip(std::string name, int rate, std::vector<float> stereo);

    // Decodes a WAV file of any format SDL reads; null (and an error line) when it cannot. One
    // cut short plays the whole frames it holds, with a warning naming it.
    static std::shared_ptr<const AudioClip> FromWav(std::string name, const Bytes& wav);

    const std::string& Name() const { return name_; }
    int Rate() const { return rate_; }
    // Frames of sound, not counting the silent pad.
    int Frames() const { return frames_; }
    double Seconds() const { return static_cast<double>(frames_) / rate_; }
    // Interleaved stereo, Frames() + 1 frames long.
    const float* Samples() const { return samples_.data(); }

private:
    std::string name_;
    int rate_;
    int frames_;
    std::vector<float> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Zorvello::Host
