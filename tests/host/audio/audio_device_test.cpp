// The device opens on SDL's dummy driver, falls back to a headless output when there is no
// output at all, and a headless device mixes into the buffer it returns.
#include "host/audio/audio_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/log.h"

namespace Zorvello::Host {
namespace {

TEST(AudioDevice, OpensTheSystemOutput) {
    std::unique_ptr<AudioDevice> device = AudioDevice::Open();  // SDL_AUDIODRIVER=dummy
    ASSERT_TRUE(device);
    EXPECT_FALSE(device->IsHeadless());
    EXPECT_GT(device->Rate(), 0);
    const int voice = device->AddVoice();
    device->SetPitch(voice, 1.5f);
    EXPECT_EQ(device->Pitch(voice), 1.5f);
    // 20000 floats are 10000 stereo frames, ten seconds at 1000 Hz and still over six at pitch
    // 1.5, so the clip cannot run out before the next check even though the callback is already
    // consuming it.
    device->PlayOneShot(voice, std::make_shared<AudioClip>("c_a", 1000, std::vector<float>(20000)),
                        1.0f);
    EXPECT_EQ(device->Sounding(voice), 1);
    EXPECT_TRUE(device->Render(100).empty()) << "the callback owns a real device's mix";
}

// SDL's disk driver writes exactly what the callback mixed.
TEST(AudioDevice, TheCallbackMixesWhatIsPlayed) {
    const std::string file = PURRO_TEST_OUTPUT "/callback.raw";
    std::filesystem::remove(file);
    // SDL reads these variables when the audio system starts, so they must be set before Open. A
    // delay of 0 keeps the disk driver from waiting between writes.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    {
        // The inner scope destroys the device before the file is read, so that the driver has
        // closed it by then.
        std::unique_ptr<AudioDevice> device = AudioDevice::Open();
        ASSERT_FALSE(device->IsHeadless());
        const int voice = device->AddVoice();
        const int frames = device->Rate() / 20;
        device->PlayOneShot(voice,
                            std::make_shared<AudioClip>(
                                "c_a", device->Rate(),
                                std::vector<float>(2 * static_cast<std::size_t>(frames), 0.5f)),
                            0.5f);
        while (device->Sounding(voice) > 0) SDL_Delay(5);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(file, std::ios::binary);
    std::vector<float> mixed;
    float sample;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) mixed.push_back(sample);
    // A sample of 0.5 at volume 0.5 is exactly 0.25 in binary, and the clip has the device's own
    // rate, so no resampling blurs it. Hence the exact comparison, and the demand that whatever is
    // not silent equals 0.25.
    const auto loud = std::count(mixed.begin(), mixed.end(), 0.25f);
    EXPECT_GT(loud, 0);
    EXPECT_EQ(loud, std::count_if(mixed.begin(), mixed.end(), [](float v) { return v != 0; }));
}

TEST(AudioDevice, WithoutAnOutputItLogsAndMixesHeadless) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because the setenv below may invalidate the pointer getenv returned.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> errors;
    SetLogSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    std::unique_ptr<AudioDevice> device = AudioDevice::Open();
    // The sink refers to the local errors vector, so it has to be removed before that goes out of
    // scope.
    SetLogSink({});
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->IsHeadless());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Cannot start the audio system: ", 0), 0u) << errors[0];
}

TEST(AudioDevice, HeadlessRendersTheMixAndHonoursDelaysInSeconds) {
    std::unique_ptr<AudioDevice> device = AudioDevice::Headless(1000);
    const int voice = device->AddVoice();
    // Eight floats are four stereo frames, and 0.01 s at 1000 Hz is ten frames, so the clip fills
    // output frames 10 to 13 at 0.5 * 0.5 = 0.25.
    device->PlayOneShot(
        voice, std::make_shared<AudioClip>("c_a", 1000, std::vector<float>(8, 0.5f)), 0.5f, 0.01);
    const std::vector<float> out = device->Render(20);
    ASSERT_EQ(out.size(), 40u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(out[2 * static_cast<std::size_t>(i)], i >= 10 && i < 14 ? 0.25f : 0.0f) << i;
    }
    EXPECT_EQ(device->Sounding(voice), 0);
}

}  // namespace
}  // namespace Zorvello::Host
