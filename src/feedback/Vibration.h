#pragma once
// Device vibration for the game's feedback pulses, honouring the stored
// "Haptics" setting: Android's vibrator service through the engine's bridge
// (vibration effects from API level 26, the older direct calls below).
//
// Every operation is class-wide. Vibrating operations read "Haptics" first
// and do nothing at all at 0. Away from Android (the desktop bridge: API
// level -1) a one-shot pulse goes to the desktop bridge's rumble handler, a
// game controller when the front end installs one; nothing else happens.
// Java failures (no vibrator service, a refused permission) are logged as
// errors and the call does nothing, so a pulse never stops the game;
// getSDKInt alone passes them on, as the bridge does.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/platform/android/Arg.h"

class VibrationCalls;

class Vibration : public engine::Behaviour {
public:
    // The first API level with android.os.VibrationEffect.
    static constexpr int kEffectsSince = 26;

    static thread_local engine::Ref<Vibration> instance;

    // One pulse at the default amplitude; logs "Vibrate".
    static void CreateOneShot(std::int64_t milliseconds);
    static void CreateOneShot(std::int64_t milliseconds, std::int32_t amplitude);
    static void CreateWaveform(const std::vector<std::int64_t>& timings, std::int32_t repeat);
    // Below API level 26 the amplitudes are dropped.
    static void CreateWaveform(const std::vector<std::int64_t>& timings, const std::vector<std::int32_t>& amplitudes,
                               std::int32_t repeat);
    // Builds an effect with the named static factory of VibrationEffect and plays it.
    static void CreateVibrationEffect(const std::string& function, const engine::android::Args& args);
    static void OldVibrate(std::int64_t milliseconds);
    static void OldVibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat);
    static bool HasVibrator();
    // False below API level 26, without asking the device.
    static bool HasAmplituideControl();
    static void Cancel();
    // android.os.Build$VERSION.SDK_INT, read afresh; -1 when not on Android.
    static int getSDKInt();
    static bool isAndroid();
    // The Android handles fetched when the component was enabled: the calls
    // that hold them, or nullptr (not on Android, not enabled, or gone).
    static const VibrationCalls* calls();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // The stored haptics setting allows vibrating.
    static bool HapticsOn();
    static void ReleaseHandles();
};
