// The sound output: the system's audio device running the mixer in SDL's audio callback, or a
// headless output whose mix tests read. The device asks for float stereo and takes whatever
// rate it is given. Every call comes from the main thread and locks out the callback.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "host/audio/mixer.h"

namespace Zorvello::Host {

class AudioDevice {
public:
    // The system's output. When there is none (no sound hardware, a refused driver) the error is
    // logged and a headless output is returned instead, so the caller always has a device.
    static std::unique_ptr<AudioDevice> Open();
    // Mixes only when Render is called.
    static std::unique_ptr<AudioDevice> Headless(int rate = 48000);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsHeadless() const { return id_ == 0; }
    int Rate() const { return mixer_.Rate(); }

    int AddVoice();
    int Voices() const;
    void SetPitch(int voice, float pitch);
    float Pitch(int voice) const;
    // Starts a one-shot at the voice's pitch, `delay` seconds later on the audio clock.
    void PlayOneShot(int voice, ClipPtr clip, float volume, double delay = 0);
    int Sounding(int voice) const;

    // Headless only: mixes the next `frames` frames (interleaved stereo). Empty on a device.
    std::vector<float> Render(int frames);

private:
    AudioDevice(SDL_AudioDeviceID id, int rate);
    static void Callback(void* user, Uint8* stream, int bytes);

    // Holds the callback off for the lifetime of the guard.
    class Lock {
    public:
        explicit Lock(SDL_AudioDeviceID id) : id_(id) {
            if (id_) SDL_LockAudioDevice(id_);
        }
        ~Lock() {
            if (id_) SDL_UnlockAudioDevice(id_);
        }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        SDL_AudioDeviceID id_;
    };

    SDL_AudioDeviceID id_;
    Mixer mixer_;
};

}  // namespace Zorvello::Host
