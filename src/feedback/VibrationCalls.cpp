/*
 * The constructor fetches the activity, its vibrator service and, where the API level allows, the
 * effect class; the methods then work on those handles. Each create method with a fallback reads
 * the API level at the call and ends in either CreateVibrationEffect or OldVibrate. Calls on the
 * vibrator go through Run, which leaves the handling of failures to the guard.
 */
#include "src/feedback/VibrationCalls.h"

using engine::android::AndroidBridge;
using engine::android::JavaObject;

// The guard is not used during construction: a bridge failure goes straight to the creator, and no
// half-filled object remains.
VibrationCalls::VibrationCalls(AndroidBridge& bridge_, Guard guard_) : bridge(bridge_), guard(std::move(guard_)) {
    // Each lookup needs the one before it: the class gives the activity, and the activity gives
    // the service.
    veltaPlayer = bridge.FindClass(bridge.PlayerActivityClass());
    currentActivity = bridge.GetStaticObject(veltaPlayer, "currentActivity");
    vibrator = bridge.CallObject(currentActivity, "getSystemService", {"vibrator"});
    // VibrationEffect does not exist on older levels, where looking it up would fail and take the
    // whole construction with it.
    if (getSDKInt() >= kEffectsSince) {
        vibrationEffectClass = bridge.FindClass("android.os.VibrationEffect");
        defaultAmplitude = bridge.GetStaticInt(vibrationEffectClass, "DEFAULT_AMPLITUDE");
    }
}

void VibrationCalls::Run(const char* operation, const std::function<void()>& call) {
    // An empty guard tests as false; the call then runs bare and its exceptions reach the caller.
    if (guard) guard(operation, call);
    else call();
}

int VibrationCalls::getSDKInt() { return bridge.SdkInt(); }

void VibrationCalls::CreateOneShot(std::int64_t milliseconds) {
    // At level 26 a pulse of 50 goes on as (50, defaultAmplitude) to createOneShot; at level 25 it
    // becomes OldVibrate(50) and defaultAmplitude, unset there, is not read.
    if (getSDKInt() >= kEffectsSince) CreateOneShot(milliseconds, defaultAmplitude);
    else OldVibrate(milliseconds);
}

void VibrationCalls::CreateOneShot(std::int64_t milliseconds, std::int32_t amplitude) {
    if (getSDKInt() >= kEffectsSince) CreateVibrationEffect("createOneShot", {milliseconds, amplitude});
    else OldVibrate(milliseconds);
}

void VibrationCalls::CreateWaveform(const std::vector<std::int64_t>& timings, std::int32_t repeat) {
    // Both routes take alternating off and on times, so timings pass unchanged: {0, 100, 50, 100}
    // is two pulses of 100 ms with a gap of 50. A repeat of -1 plays them once.
    if (getSDKInt() >= kEffectsSince) CreateVibrationEffect("createWaveform", {timings, repeat});
    else OldVibrate(timings, repeat);
}

void VibrationCalls::CreateWaveform(const std::vector<std::int64_t>& timings,
                                    const std::vector<std::int32_t>& amplitudes, std::int32_t repeat) {
    if (getSDKInt() >= kEffectsSince) CreateVibrationEffect("createWaveform", {timings, amplitudes, repeat});
    else OldVibrate(timings, repeat);
}

void VibrationCalls::CreateVibrationEffect(const std::string& function, const engine::android::Args& args) {
    // Building and playing share one guarded body, so when the factory call throws, vibrate is not
    // called. The API level is not checked here; direct callers must do that.
    Run("CreateVibrationEffect", [&] {
        const JavaObject effect = bridge.CallStaticObject(vibrationEffectClass, function, args);
        bridge.CallVoid(vibrator, "vibrate", {effect});
    });
}

void VibrationCalls::OldVibrate(std::int64_t milliseconds) {
    Run("OldVibrate", [&] { bridge.CallVoid(vibrator, "vibrate", {milliseconds}); });
}

void VibrationCalls::OldVibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat) {
    Run("OldVibrate", [&] { bridge.CallVoid(vibrator, "vibrate", {pattern, repeat}); });
}

bool VibrationCalls::HasVibrator() {
    // Starts as false because a guard that swallows the failure leaves it untouched, so a failed
    // query reads as no vibrator.
    bool answer = false;
    Run("HasVibrator", [&] { answer = bridge.CallBool(vibrator, "hasVibrator"); });
    return answer;
}

bool VibrationCalls::HasAmplituideControl() {
    bool answer = false;
    Run("HasAmplituideControl", [&] {
        // The level is read inside Run, so a failure to read it also goes to the guard and the
        // answer stays false.
        if (getSDKInt() >= kEffectsSince) answer = bridge.CallBool(vibrator, "hasAmplitudeControl");
    });
    return answer;
}

void VibrationCalls::Cancel() {
    Run("Cancel", [&] { bridge.CallVoid(vibrator, "cancel"); });
}
