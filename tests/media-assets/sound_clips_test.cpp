// Every sound event of the table has clips in the packaged folder, each a playable mono WAV that
// starts and ends quietly, and the generator makes the same bytes on every run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "media/sound_events.h"

namespace fs = std::filesystem;

namespace {

const fs::path AudioDir = fs::path(PURRO_ASSETS_DIR) / "Purro" / "Audio";

std::vector<uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

struct Wav {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<float> samples;
};

// Reads a PCM WAV by its chunks; nullopt when the file is not one.
std::optional<Wav> ParseWav(const std::vector<uint8_t>& b) {
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE" || Le(b, 4, 4) + 8 != b.size())
        return std::nullopt;
    Wav wav;
    bool format = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id(b.begin() + at, b.begin() + at + 4);
        size_t size = Le(b, at + 4, 4);
        size_t body = at + 8;
        if (body + size > b.size()) return std::nullopt;
        if (id == "fmt " && size >= 16) {
            if (Le(b, body, 2) != 1) return std::nullopt;  // PCM only
            wav.channels = static_cast<int>(Le(b, body + 2, 2));
            wav.rate = static_cast<int>(Le(b, body + 4, 4));
            wav.bits = static_cast<int>(Le(b, body + 14, 2));
            format = true;
        } else if (id == "data" && format && wav.bits == 16) {
            for (size_t i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(static_cast<int16_t>(Le(b, body + i, 2)) / 32768.0f);
        }
        at = body + size + (size & 1);
    }
    if (!format || wav.samples.empty()) return std::nullopt;
    return wav;
}

// Clips grouped as the sound bank groups them: by the name up to its last underscore.
std::map<std::string, std::vector<fs::path>> ClipsByEvent(const fs::path& folder) {
    std::map<std::string, std::vector<fs::path>> groups;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".wav") continue;
        std::string stem = entry.path().stem();
        auto cut = stem.rfind('_');
        groups[cut == std::string::npos ? stem : stem.substr(0, cut)].push_back(entry.path());
    }
    return groups;
}

TEST(SoundClips, EveryEventHasPlayableClips) {
    ASSERT_TRUE(fs::is_directory(AudioDir)) << AudioDir;
    auto groups = ClipsByEvent(AudioDir);
    for (const auto& event : Zorvello::SoundEvents) {
        std::string name(event.name);
        ASSERT_TRUE(groups.count(name)) << "no clip for " << name;
        for (const fs::path& path : groups[name]) {
            SCOPED_TRACE(path.filename().string());
            auto wav = ParseWav(ReadAll(path));
            ASSERT_TRUE(wav) << "not a PCM WAV";
            EXPECT_EQ(wav->channels, 1);
            EXPECT_EQ(wav->rate, 44100);
            EXPECT_EQ(wav->bits, 16);
            float seconds = static_cast<float>(wav->samples.size()) / 44100.0f;
            EXPECT_GE(seconds, 0.005f);
            EXPECT_LE(seconds, 1.5f) << "effects stay short";
            float peak = 0.0f;
            for (float v : wav->samples) peak = std::max(peak, std::fabs(v));
            EXPECT_GE(peak, 0.2f) << "too quiet to balance by the table's volumes";
            EXPECT_LT(peak, 0.99f) << "clipped";
            // A clip that starts or stops away from zero clicks.
            EXPECT_LT(std::fabs(wav->samples.front()), 0.01f);
            EXPECT_LT(std::fabs(wav->samples.back()), 0.01f);
        }
    }
}

TEST(SoundClips, EveryClipBelongsToAnEvent) {
    // A misspelt clip would load but never play.
    for (const auto& [event, paths] : ClipsByEvent(AudioDir)) {
        bool known = false;
        for (const auto& e : Zorvello::SoundEvents) known = known || e.name == event;
        EXPECT_TRUE(known) << paths.front().filename() << " has no event " << event;
    }
}

TEST(SoundClips, EventsAreEquallyLoudBeforeTheirVolumes) {
    // The table's volumes only balance the mix if the clips themselves are level: the loudest
    // 50 ms of every clip lies within a factor of three of every other.
    float quietest = 1.0f;
    float loudest = 0.0f;
    std::string quiet, loud;
    for (const auto& [event, paths] : ClipsByEvent(AudioDir)) {
        for (const fs::path& path : paths) {
            auto wav = ParseWav(ReadAll(path));
            ASSERT_TRUE(wav);
            const size_t window = std::min<size_t>(wav->samples.size(), 2205);
            double sum = 0.0, best = 0.0;
            for (size_t i = 0; i < wav->samples.size(); ++i) {
                sum += wav->samples[i] * wav->samples[i];
                if (i >= window) sum -= wav->samples[i - window] * wav->samples[i - window];
                best = std::max(best, sum);
            }
            float rms = static_cast<float>(std::sqrt(best / window));
            if (rms < quietest) quietest = rms, quiet = path.filename();
            if (rms > loudest) loudest = rms, loud = path.filename();
        }
    }
    std::printf("clip loudness from %.3f (%s) to %.3f (%s)\n", quietest, quiet.c_str(), loudest,
                loud.c_str());
    EXPECT_LT(loudest / quietest, 3.0f)
        << quiet << " " << quietest << " vs " << loud << " " << loudest;
}

TEST(SoundClips, GeneratorMakesTheSameBytesAgain) {
    // A fresh run must reproduce the build's clips exactly, file for file.
    const fs::path fresh =
        fs::temp_directory_path() / ("purro-soundgen-" + std::to_string(getpid()));
    fs::remove_all(fresh);
    std::string command =
        "'" + std::string(PURRO_SOUNDGEN) + "' '" + fresh.string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    size_t compared = 0;
    for (const auto& entry : fs::directory_iterator(AudioDir)) {
        EXPECT_EQ(ReadAll(entry.path()), ReadAll(fresh / entry.path().filename()))
            << entry.path().filename();
        ++compared;
    }
    EXPECT_EQ(compared, static_cast<size_t>(std::distance(fs::directory_iterator(fresh),
                                                          fs::directory_iterator())));
    fs::remove_all(fresh);
}

}  // namespace
