/*
 * A vibrating operation checks the haptics setting, then the platform, then whether handles with a
 * vibrator are held. Those handles sit in enabledCalls, which OnEnable refills and OnDestroy
 * clears; while it is empty, Android operations end silently. Java failures become log entries
 * through Guarded, used both directly here and as the guard handed to VibrationCalls. HasVibrator,
 * HasAmplituideControl and Cancel do not read the haptics setting, so a running vibration can
 * still be cancelled after haptics are turned off.
 */
#include "src/feedback/Vibration.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SubsystemOrder.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/android/DesktopAndroidBridge.h"
#include "src/feedback/VibrationCalls.h"
#include "src/game/GameManager.h"
#include "src/game/Singleton.h"

using engine::android::AndroidBridge;
using engine::android::JavaError;

LD_COMPONENT(Vibration) { t.ExecutionOrder(engine::SubsystemOrder::GameServices); }

thread_local engine::Ref<Vibration> Vibration::instance;

namespace {

// Class-wide, as the operations are: fetched when the component is enabled.
// Per thread, like the instance: simulations on other threads have their own.
thread_local std::unique_ptr<VibrationCalls> enabledCalls;

// A current bridge must exist before this is called, and the plain reference does not keep it
// alive.
AndroidBridge& Bridge() { return *AndroidBridge::Current(); }

// Runs one bridge operation; a Java failure is logged and the call ends.
void Guarded(const char* operation, const std::function<void()>& body) {
    // Only JavaError is caught; any other exception passes on to the caller.
    try {
        body();
    } catch (const JavaError& e) {
        engine::Debug::LogError(std::string("Vibration.") + operation + ": " + e.what());
    }
}

// Android with a vibrator fetched at enable time.
bool VibratorReady() { return Bridge().IsAndroid() && enabledCalls && enabledCalls->HasVibratorService(); }

}  // namespace

void Vibration::Awake() { TakeInstance(instance, *this); }

void Vibration::OnEnable() {
    // Old handles go first. If the platform is not Android, or the constructor throws inside
    // Guarded, the assignment never happens and enabledCalls stays empty, not stale.
    ReleaseHandles();
    if (!isAndroid()) return;
    Guarded("OnEnable", [] { enabledCalls = std::make_unique<VibrationCalls>(Bridge(), &Guarded); });
}

// The handles are shared by the whole class, so a component that is not the registered instance
// leaves them alone when it goes.
void Vibration::OnDestroy() {
    // Handles belong to the bridge that made them; let them go with the
    // component rather than at process exit.
    if (instance.raw() == this) ReleaseHandles();
}

void Vibration::ReleaseHandles() { enabledCalls.reset(); }

const VibrationCalls* Vibration::calls() { return enabledCalls.get(); }

bool Vibration::HapticsOn() { return GameManager::Haptic != 0; }

int Vibration::getSDKInt() { return Bridge().SdkInt(); }

bool Vibration::isAndroid() { return Bridge().IsAndroid(); }

void Vibration::CreateOneShot(std::int64_t milliseconds) {
    if (!HapticsOn()) return;
    // Logged once haptics are known to be on, but before the platform and vibrator checks, so the
    // line does not prove that a pulse followed.
    engine::Debug::Log("Vibrate");
    if (!isAndroid()) return OldVibrate(milliseconds);
    // The outer Guarded covers the API level read that VibrationCalls makes before its own guarded
    // part. A failure inside that inner part is logged there, under the inner operation's name.
    if (VibratorReady()) Guarded("CreateOneShot", [&] { enabledCalls->CreateOneShot(milliseconds); });
}

void Vibration::CreateOneShot(std::int64_t milliseconds, std::int32_t amplitude) {
    if (!HapticsOn()) return;
    // Away from Android only the duration is passed on; the amplitude has no effect there.
    if (!isAndroid()) return OldVibrate(milliseconds);
    if (VibratorReady()) Guarded("CreateOneShot", [&] { enabledCalls->CreateOneShot(milliseconds, amplitude); });
}

void Vibration::CreateWaveform(const std::vector<std::int64_t>& timings, std::int32_t repeat) {
    if (!HapticsOn() || !VibratorReady()) return;
    Guarded("CreateWaveform", [&] { enabledCalls->CreateWaveform(timings, repeat); });
}

void Vibration::CreateWaveform(const std::vector<std::int64_t>& timings, const std::vector<std::int32_t>& amplitudes,
                               std::int32_t repeat) {
    if (!HapticsOn() || !VibratorReady()) return;
    Guarded("CreateWaveform", [&] { enabledCalls->CreateWaveform(timings, amplitudes, repeat); });
}

void Vibration::CreateVibrationEffect(const std::string& function, const engine::android::Args& args) {
    if (!HapticsOn() || !VibratorReady()) return;
    // Needs no Guarded here: VibrationCalls runs this work through the guard it got in OnEnable,
    // so a Java failure is still logged. The OldVibrate and Cancel calls below rely on the same.
    enabledCalls->CreateVibrationEffect(function, args);
}

void Vibration::OldVibrate(std::int64_t milliseconds) {
    if (!HapticsOn()) return;
    // A bridge that is neither Android nor a DesktopAndroidBridge makes the cast null, and the
    // pulse is dropped.
    if (!isAndroid()) {
        // The desktop's stand-in for the vibrator: a rumbling controller.
        if (auto desktop = std::dynamic_pointer_cast<engine::android::DesktopAndroidBridge>(AndroidBridge::Current()))
            desktop->PlayRumble(milliseconds);
        return;
    }
    if (VibratorReady()) enabledCalls->OldVibrate(milliseconds);
}

void Vibration::OldVibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat) {
    if (!HapticsOn() || !VibratorReady()) return;
    enabledCalls->OldVibrate(pattern, repeat);
}

// VibratorReady must come first: it keeps the empty pointer from being used and makes the answer
// false without handles.
bool Vibration::HasVibrator() { return VibratorReady() && enabledCalls->HasVibrator(); }

bool Vibration::HasAmplituideControl() { return VibratorReady() && enabledCalls->HasAmplituideControl(); }

void Vibration::Cancel() {
    if (VibratorReady()) enabledCalls->Cancel();
}
