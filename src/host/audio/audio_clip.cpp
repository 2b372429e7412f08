#include "host/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "host/log.h"

namespace Zorvello::Host {

namespace {

std::uint32_t Little32(const Bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// How many bytes of sound the data chunk says it holds, and how many the file has of them; none
// when there is no data chunk to find (SDL then refuses the file itself). SDL plays a clip cut
// short up to its last whole frame and says nothing, so this is how a cut clip gets noticed.
std::optional<std::pair<std::uint64_t, std::uint64_t>> DataChunk(const Bytes& wav) {
    std::size_t at = 12;  // past "RIFF", its size and "WAVE"
    while (at + 8 <= wav.size()) {
        const std::uint64_t size = Little32(wav, at + 4);
        const std::size_t body = at + 8;
        if (std::memcmp(wav.data() + at, "data", 4) == 0)
            return std::pair{size, std::min<std::uint64_t>(size, wav.size() - body)};
        at = body + static_cast<std::size_t>(size) + (size & 1);  // chunks are padded to even
    }
    return std::nullopt;
}

}  // namespace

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
    const auto data = DataChunk(wav);
    const bool cut = data && data->second < data->first;
    if (cut)
        LogWarning("Sound " + name + ".wav is cut short: it holds " +
                   std::to_string(data->second) + " of its " + std::to_string(data->first) +
                   " bytes of sound; it plays " + (length > 0 ? "what it holds" : "nothing"));
    if (length == 0) {
        // Nothing to play: as a missing clip.
        SDL_FreeWAV(buffer);
        if (!cut) LogError("Cannot decode sound " + name + ": it holds no sound");
        return nullptr;
    }

    // Only the format and the channel count change here; the rate is the mixer's business.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, 2,
                          format.freq) < 0) {
        SDL_FreeWAV(buffer);
        return fail(SDL_GetError());
    }
    std::vector<Uint8> converted(static_cast<std::size_t>(length) * cvt.len_mult);
    std::memcpy(converted.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = converted.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return fail(SDL_GetError());
    const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    std::vector<float> stereo(static_cast<std::size_t>(bytes) / sizeof(float));
    if (!stereo.empty())
        std::memcpy(stereo.data(), converted.data(), stereo.size() * sizeof(float));
    return std::make_shared<AudioClip>(std::move(name), format.freq, std::move(stereo));
}

}  // namespace Zorvello::Host
