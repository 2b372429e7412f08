/*
 * Runs a mixer from SDL's audio callback and guards it against the calls that change or query its
 * voices. Open starts the device and falls back to a headless one on failure; from then on each
 * voice call takes the device lock and forwards to the mixer. Without a device the lock does
 * nothing, and Render pulls the mix instead.
 */
#include "host/audio/audio_device.h"

#include <cmath>
#include <string>

#include "host/log.h"

namespace Zorvello::Host {

std::unique_ptr<AudioDevice> AudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogError(std::string("Cannot start the audio system: ") + SDL_GetError());
        return Headless();
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 11 ms at 48 kHz: short enough for taps
    want.callback = Callback;
    // The mixer is created with the rate the device grants, so the pointer is set afterwards.
    auto device = std::unique_ptr<AudioDevice>(new AudioDevice(0, 48000));
    // This address must stay valid while the callback runs: the mixer sits inside the
    // heap-allocated device, so handing over the unique_ptr does not move it.
    want.userdata = &device->mixer_;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        LogError(std::string("Cannot open the audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return device;
    }
    device->id_ = id;
    // Assigned in place, which keeps the userdata pointer valid, and without a lock, since a newly
    // opened device stays paused until the unpause below.
    device->mixer_ = Mixer(have.freq);
    LogInfo("PURRO_HOST audio " + std::string(SDL_GetCurrentAudioDriver()) + " " +
            std::to_string(have.freq) + " Hz");
    SDL_PauseAudioDevice(id, 0);
    return device;
}

std::unique_ptr<AudioDevice> AudioDevice::Headless(int rate) {
    return std::unique_ptr<AudioDevice>(new AudioDevice(0, rate));
}

AudioDevice::AudioDevice(SDL_AudioDeviceID id, int rate) : id_(id), mixer_(rate) {}

AudioDevice::~AudioDevice() {
    // Closing ends the callback before mixer_ is destroyed, as members go after this body.
    if (id_) {
        SDL_CloseAudioDevice(id_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDevice::Callback(void* user, Uint8* stream, int bytes) {
    // A stereo float frame is 8 bytes, so a 4096-byte request is 512 frames.
    static_cast<Mixer*>(user)->Mix(reinterpret_cast<float*>(stream),
                                   bytes / static_cast<int>(2 * sizeof(float)));
}

int AudioDevice::AddVoice() {
    Lock lock(id_);
    return mixer_.AddVoice();
}

int AudioDevice::Voices() const {
    Lock lock(id_);
    return mixer_.Voices();
}

void AudioDevice::SetPitch(int voice, float pitch) {
    Lock lock(id_);
    mixer_.SetPitch(voice, pitch);
}

float AudioDevice::Pitch(int voice) const {
    Lock lock(id_);
    return mixer_.Pitch(voice);
}

void AudioDevice::PlayOneShot(int voice, ClipPtr clip, float volume, double delay) {
    // 0.01 s at 48000 Hz gives 480 frames; a negative, infinite or NaN delay becomes 0.
    const auto frames = std::isfinite(delay) && delay > 0 ? std::llround(delay * mixer_.Rate()) : 0;
    Lock lock(id_);
    mixer_.PlayOneShot(voice, std::move(clip), volume, frames);
}

int AudioDevice::Sounding(int voice) const {
    Lock lock(id_);
    return mixer_.Sounding(voice);
}

std::vector<float> AudioDevice::Render(int frames) {
    if (!IsHeadless() || frames <= 0) return {};
    std::vector<float> out(2 * static_cast<std::size_t>(frames));
    mixer_.Mix(out.data(), frames);
    return out;
}

}  // namespace Zorvello::Host
