// The vibrator through JNI: the activity's "vibrator" system service, a one-shot
// VibrationEffect from SDK 26 on, the legacy vibrate(long) before. Every call opens a local
// reference frame and pops it, so each Java object it obtains is released after use, and every
// Java exception on the way is cleared and ends the call.

#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

#include "host/vibrator.h"

namespace Zorvello::Host {
namespace {

// Clears a pending Java exception; true when there was one.
bool Thrown(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

class AndroidVibrator final : public VibratorBridge {
public:
    int SdkInt() override {
        JNIEnv* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
        if (!env || env->PushLocalFrame(4) != 0) return -1;
        int sdk = -1;
        jclass version = env->FindClass("android/os/Build$VERSION");
        if (!Thrown(env) && version) {
            jfieldID field = env->GetStaticFieldID(version, "SDK_INT", "I");
            if (!Thrown(env) && field) {
                const jint value = env->GetStaticIntField(version, field);
                if (!Thrown(env)) sdk = value;
            }
        }
        env->PopLocalFrame(nullptr);
        return sdk;
    }

    void VibrateOneShot(std::int64_t ms, int amplitude) override {
        WithVibrator([&](JNIEnv* env, jobject vibrator) {
            jclass effects = env->FindClass("android/os/VibrationEffect");
            if (Thrown(env) || !effects) return;
            jmethodID create = env->GetStaticMethodID(effects, "createOneShot",
                                                      "(JI)Landroid/os/VibrationEffect;");
            if (Thrown(env) || !create) return;
            jobject effect = env->CallStaticObjectMethod(effects, create, static_cast<jlong>(ms),
                                                         static_cast<jint>(amplitude));
            if (Thrown(env) || !effect) return;
            jmethodID vibrate = env->GetMethodID(env->GetObjectClass(vibrator), "vibrate",
                                                 "(Landroid/os/VibrationEffect;)V");
            if (Thrown(env) || !vibrate) return;
            env->CallVoidMethod(vibrator, vibrate, effect);
            Thrown(env);
        });
    }

    void VibrateLegacy(std::int64_t ms) override {
        WithVibrator([&](JNIEnv* env, jobject vibrator) {
            jmethodID vibrate = env->GetMethodID(env->GetObjectClass(vibrator), "vibrate", "(J)V");
            if (Thrown(env) || !vibrate) return;
            env->CallVoidMethod(vibrator, vibrate, static_cast<jlong>(ms));
            Thrown(env);
        });
    }

private:
    // Runs `use` with the vibrator service inside a local frame; nothing when any step fails.
    template <class Use>
    static void WithVibrator(Use use) {
        JNIEnv* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
        if (!env || env->PushLocalFrame(16) != 0) return;
        // A local reference, released with the frame.
        jobject activity = static_cast<jobject>(SDL_AndroidGetActivity());
        if (!Thrown(env) && activity) {
            jclass context = env->FindClass("android/content/Context");
            jmethodID getService = context && !Thrown(env)
                                       ? env->GetMethodID(context, "getSystemService",
                                                          "(Ljava/lang/String;)Ljava/lang/Object;")
                                       : nullptr;
            jstring name = !Thrown(env) && getService ? env->NewStringUTF("vibrator") : nullptr;
            jobject vibrator =
                !Thrown(env) && name ? env->CallObjectMethod(activity, getService, name) : nullptr;
            if (!Thrown(env) && vibrator) use(env, vibrator);
        }
        Thrown(env);
        env->PopLocalFrame(nullptr);
    }
};

}  // namespace

std::unique_ptr<VibratorBridge> OpenVibrator() {
    return std::make_unique<AndroidVibrator>();
}

}  // namespace Zorvello::Host
