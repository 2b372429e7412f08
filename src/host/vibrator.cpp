#include "host/vibrator.h"

namespace Zorvello::Host {

// Only Android has a vibrator to reach (vibrator_android.cpp).
#ifndef __ANDROID__
std::unique_ptr<VibratorBridge> OpenVibrator() {
    return nullptr;
}
#endif

}  // namespace Zorvello::Host
