#include "src/feedback/Vibration.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/TypeBuilder.h"
#include "src/game/Singleton.h"
#include "engine/platform/android/DesktopAndroidBridge.h"
#include "src/game/GameManager.h"

using engine::android::AndroidBridge;
using engine::android::JavaError;

LD_COMPONENT(Vibration) { t.ExecutionOrder(-100); }

thread_local engine::Ref<Vibration> Vibration::instance;
thread_local engine::android::JavaClass Vibration::veltaPlayer;
thread_local engine::android::JavaObject Vibration::currentActivity;
thread_local engine::android::JavaObject Vibration::vibrator;
thread_local engine::android::JavaClass Vibration::vibrationEffectClass;
thread_local std::int32_t Vibration::defaultAmplitude = 0;

namespace {

AndroidBridge& Bridge() { return *AndroidBridge::Current(); }

// Runs one bridge operation; a Java failure is logged and the call ends.
template <class F>
void Guarded(const char* operation, F&& body) {
    try {
        body();
    } catch (const JavaError& e) {
        engine::Debug::LogError(std::string("Vibration.") + operation + ": " + e.what());
    }
}

template <class F>
bool GuardedQuery(const char* operation, F&& body) {
    bool answer = false;
    Guarded(operation, [&] { answer = body(); });
    return answer;
}

// Android with a vibrator fetched at enable time.
bool VibratorReady() { return Bridge().IsAndroid() && !Vibration::vibrator.IsNull(); }

}  // namespace

void Vibration::Awake() { TakeInstance(instance, *this); }

void Vibration::OnEnable() {
    ReleaseHandles();
    if (!isAndroid()) return;
    Guarded("OnEnable", [] {
        AndroidBridge& bridge = Bridge();
        veltaPlayer = bridge.FindClass(bridge.PlayerActivityClass());
        currentActivity = bridge.GetStaticObject(veltaPlayer, "currentActivity");
        vibrator = bridge.CallObject(currentActivity, "getSystemService", {"vibrator"});
        if (getSDKInt() >= kEffectsSince) {
            vibrationEffectClass = bridge.FindClass("android.os.VibrationEffect");
            defaultAmplitude = bridge.GetStaticInt(vibrationEffectClass, "DEFAULT_AMPLITUDE");
        }
    });
}

void Vibration::OnDestroy() {
    // Handles belong to the bridge that made them; let them go with the
    // component rather than at process exit.
    if (instance.raw() == this) ReleaseHandles();
}

void Vibration::ReleaseHandles() {
    veltaPlayer.Reset();
    currentActivity.Reset();
    vibrator.Reset();
    vibrationEffectClass.Reset();
    defaultAmplitude = 0;
}

bool Vibration::HapticsOn() { return GameManager::Haptic != 0; }

int Vibration::getSDKInt() { return Bridge().SdkInt(); }

bool Vibration::isAndroid() { return Bridge().IsAndroid(); }

void Vibration::CreateOneShot(std::int64_t milliseconds) {
    if (!HapticsOn()) return;
    engine::Debug::Log("Vibrate");
    Guarded("CreateOneShot", [&] {
        if (getSDKInt() >= kEffectsSince) CreateOneShot(milliseconds, defaultAmplitude);
        else OldVibrate(milliseconds);
    });
}

void Vibration::CreateOneShot(std::int64_t milliseconds, std::int32_t amplitude) {
    if (!HapticsOn()) return;
    Guarded("CreateOneShot", [&] {
        if (getSDKInt() >= kEffectsSince) CreateVibrationEffect("createOneShot", {milliseconds, amplitude});
        else OldVibrate(milliseconds);
    });
}

void Vibration::CreateWaveform(const std::vector<std::int64_t>& timings, std::int32_t repeat) {
    if (!HapticsOn()) return;
    Guarded("CreateWaveform", [&] {
        if (getSDKInt() >= kEffectsSince) CreateVibrationEffect("createWaveform", {timings, repeat});
        else OldVibrate(timings, repeat);
    });
}

void Vibration::CreateWaveform(const std::vector<std::int64_t>& timings, const std::vector<std::int32_t>& amplitudes,
                               std::int32_t repeat) {
    if (!HapticsOn()) return;
    Guarded("CreateWaveform", [&] {
        if (getSDKInt() >= kEffectsSince) CreateVibrationEffect("createWaveform", {timings, amplitudes, repeat});
        else OldVibrate(timings, repeat);
    });
}

void Vibration::CreateVibrationEffect(const std::string& function, const engine::android::Args& args) {
    if (!HapticsOn() || !VibratorReady()) return;
    Guarded("CreateVibrationEffect", [&] {
        const engine::android::JavaObject effect = Bridge().CallStaticObject(vibrationEffectClass, function, args);
        Bridge().CallVoid(vibrator, "vibrate", {effect});
    });
}

void Vibration::OldVibrate(std::int64_t milliseconds) {
    if (!HapticsOn()) return;
    if (!isAndroid()) {
        // The desktop's stand-in for the vibrator: a rumbling controller.
        if (auto desktop = std::dynamic_pointer_cast<engine::android::DesktopAndroidBridge>(AndroidBridge::Current()))
            desktop->PlayRumble(milliseconds);
        return;
    }
    if (!VibratorReady()) return;
    Guarded("OldVibrate", [&] { Bridge().CallVoid(vibrator, "vibrate", {milliseconds}); });
}

void Vibration::OldVibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat) {
    if (!HapticsOn() || !VibratorReady()) return;
    Guarded("OldVibrate", [&] { Bridge().CallVoid(vibrator, "vibrate", {pattern, repeat}); });
}

bool Vibration::HasVibrator() {
    if (!VibratorReady()) return false;
    return GuardedQuery("HasVibrator", [] { return Bridge().CallBool(vibrator, "hasVibrator"); });
}

bool Vibration::HasAmplituideControl() {
    if (!VibratorReady()) return false;
    return GuardedQuery("HasAmplituideControl", [] {
        if (getSDKInt() < kEffectsSince) return false;
        return Bridge().CallBool(vibrator, "hasAmplitudeControl");
    });
}

void Vibration::Cancel() {
    if (!VibratorReady()) return;
    Guarded("Cancel", [] { Bridge().CallVoid(vibrator, "cancel"); });
}
