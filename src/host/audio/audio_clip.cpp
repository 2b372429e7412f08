/*
 * Turns WAV bytes into interleaved float stereo that the mixer can read directly. FromWav lets SDL
 * parse the bytes, converts sample format and channel count in one buffer, and hands the floats to
 * the constructor, which counts the frames and adds the pad. Either a finished clip or null comes
 * back.
 */
#include "host/audio/audio_clip.h"

#include <SDL.h>

#include <cstring>

#include "host/log.h"

namespace Zorvello::Host {

AudioClip::AudioClip(std::string name, int rate, std::vector<float> stereo)
    : name_(std::move(name)),
      rate_(rate > 0 ? rate : 1),
      frames_(static_cast<int>(stereo.size() / 2)),
      samples_(std::move(stereo)) {
    // Grows by one frame beyond the counted ones: 3 frames arrive as 6 floats and leave as 8.
    samples_.resize(2 * static_cast<std::size_t>(frames_) + 2, 0.0f);
}

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string name, const Bytes& wav) {
    auto fail = [&name](const char* why) {
        LogError("Cannot decode sound " + name + ": " + why);
        return nullptr;
    };
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    if (!rw) return fail(SDL_GetError());
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &format, &buffer, &length)) return fail(SDL_GetError());

    // Only the format and the channel count change here; the rate is the mixer's business.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, 2,
                          format.freq) < 0) {
        SDL_FreeWAV(buffer);
        return fail(SDL_GetError());
    }
    // SDL converts in place, so the buffer needs len_mult times the input's size; mono 16-bit
    // samples alone grow fourfold.
    std::vector<Uint8> converted(static_cast<std::size_t>(length) * cvt.len_mult);
    if (length > 0) std::memcpy(converted.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = converted.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return fail(SDL_GetError());
    // Without a conversion len_cvt holds no result, so the input length counts.
    const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    std::vector<float> stereo(static_cast<std::size_t>(bytes) / sizeof(float));
    if (!stereo.empty())
        std::memcpy(stereo.data(), converted.data(), stereo.size() * sizeof(float));
    return std::make_shared<AudioClip>(std::move(name), format.freq, std::move(stereo));
}

}  // namespace Zorvello::Host
