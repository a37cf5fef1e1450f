/*
 * Drives the vibrator through an AndroidBridge, choosing by API level between VibrationEffect
 * objects and direct vibrate calls. The constructor goes from the player class to its current
 * activity to the vibrator service and keeps that handle for later calls. The level is read afresh
 * by each vibrate request, but the effect class is looked up only at construction, so the level
 * must not rise to 26 during an object's life.
 */
#include "tests/engine/platform/android/VibrationCalls.h"

namespace engine::android::test {

namespace {

// VibrationEffect was added to Android in API level 26.
constexpr int kEffectsSince = 26;

}  // namespace

VibrationCalls::VibrationCalls(AndroidBridge& bridge_) : bridge(bridge_) {
    veltaPlayer = bridge.FindClass(bridge.PlayerActivityClass());
    currentActivity = bridge.GetStaticObject(veltaPlayer, "currentActivity");
    vibrator = bridge.CallObject(currentActivity, "getSystemService", {"vibrator"});
    // Below that level the class does not exist, and looking it up would fail.
    if (getSDKInt() >= kEffectsSince) {
        vibrationEffectClass = bridge.FindClass("android.os.VibrationEffect");
        defaultAmplitude = bridge.GetStaticInt(vibrationEffectClass, "DEFAULT_AMPLITUDE");
    }
}

int VibrationCalls::getSDKInt() {
    const JavaClass version = bridge.FindClass("android.os.Build$VERSION");
    return bridge.GetStaticInt(version, "SDK_INT");
}

void VibrationCalls::CreateOneShot(std::int64_t milliseconds) {
    if (getSDKInt() >= kEffectsSince) {
        // With level 26 and a default amplitude of -1, 30 ms becomes createOneShot(30, -1).
        CreateOneShot(milliseconds, defaultAmplitude);
    } else {
        OldVibrate(milliseconds);
    }
}

void VibrationCalls::CreateOneShot(std::int64_t milliseconds, std::int32_t amplitude) {
    if (getSDKInt() >= kEffectsSince) {
        CreateVibrationEffect("createOneShot", {milliseconds, amplitude});
    } else {
        OldVibrate(milliseconds);
    }
}

void VibrationCalls::CreateWaveform(const std::vector<std::int64_t>& timings, std::int32_t repeat) {
    if (getSDKInt() >= kEffectsSince) {
        CreateVibrationEffect("createWaveform", {timings, repeat});
    } else {
        OldVibrate(timings, repeat);
    }
}

void VibrationCalls::CreateWaveform(const std::vector<std::int64_t>& timings,
                                    const std::vector<std::int32_t>& amplitudes, std::int32_t repeat) {
    if (getSDKInt() >= kEffectsSince) {
        CreateVibrationEffect("createWaveform", {timings, amplitudes, repeat});
    } else {
        // The older vibrate(long[], int) has no place for amplitudes, so they are dropped and only
        // the timing pattern is kept.
        OldVibrate(timings, repeat);
    }
}

void VibrationCalls::CreateVibrationEffect(const std::string& function, const Args& args) {
    // The kinds in `args` pick the factory overload, so one helper serves both forms of
    // createWaveform.
    const JavaObject effect = bridge.CallStaticObject(vibrationEffectClass, function, args);
    bridge.CallVoid(vibrator, "vibrate", {effect});
}

void VibrationCalls::OldVibrate(std::int64_t milliseconds) { bridge.CallVoid(vibrator, "vibrate", {milliseconds}); }

void VibrationCalls::OldVibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat) {
    bridge.CallVoid(vibrator, "vibrate", {pattern, repeat});
}

bool VibrationCalls::HasVibrator() { return bridge.CallBool(vibrator, "hasVibrator"); }

bool VibrationCalls::HasAmplituideControl() {
    // Answers before touching the vibrator, since hasAmplitudeControl also arrived with level 26.
    if (getSDKInt() < kEffectsSince) return false;
    return bridge.CallBool(vibrator, "hasAmplitudeControl");
}

void VibrationCalls::Cancel() { bridge.CallVoid(vibrator, "cancel"); }

}  // namespace engine::android::test
