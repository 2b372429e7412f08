// The phone's vibrator, reached through Android's system API. On a platform without one (the
// desktop) there is no bridge at all, so callers hold a null pointer and stay still.
#pragma once

#include <cstdint>
#include <memory>

namespace Zorvello::Host {

class VibratorBridge {
public:
    virtual ~VibratorBridge() = default;
    // android.os.Build.VERSION.SDK_INT; -1 when it cannot be read.
    virtual int SdkInt() = 0;
    // Vibrator.vibrate(VibrationEffect.createOneShot(ms, amplitude)), from SDK 26 on.
    virtual void VibrateOneShot(std::int64_t ms, int amplitude) = 0;
    // The legacy Vibrator.vibrate(long ms) of older systems.
    virtual void VibrateLegacy(std::int64_t ms) = 0;
};

// The system's vibrator on Android; null elsewhere. Every failure inside a call (no activity,
// no vibrator service, a Java exception) is swallowed: the phone simply stays still.
std::unique_ptr<VibratorBridge> OpenVibrator();

}  // namespace Zorvello::Host
