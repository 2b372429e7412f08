#pragma once

// A vibrator that records every call the game makes into the platform.

#include <string>
#include <vector>

#include "host/vibrator.h"

namespace Zorvello {

struct RecordingVibrator : Host::VibratorBridge {
    int sdk = 30;
    std::vector<std::string> calls;
    int SdkInt() override {
        calls.push_back("sdk");
        return sdk;
    }
    void VibrateOneShot(std::int64_t ms, int amplitude) override {
        calls.push_back("oneShot " + std::to_string(ms) + " " + std::to_string(amplitude));
    }
    void VibrateLegacy(std::int64_t ms) override {
        calls.push_back("legacy " + std::to_string(ms));
    }
};

}  // namespace Zorvello
