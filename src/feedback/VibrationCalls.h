#pragma once
// The Java calls of the game's haptics, step for step: the enable steps, the
// API-level branch of each operation (vibration effects from API level 26,
// the direct calls below) and the queries. This is the one description of
// those sequences: the haptics component (Vibration) runs it behind its
// "Haptics" gate, its log and its handling of Java failures, and the bridge
// tests run it bare against the fake Android and the JDK's VM.
//
// The handles fetched by the enable steps live as long as the object.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/android/AndroidBridge.h"

class VibrationCalls {
public:
    // The first API level with android.os.VibrationEffect.
    static constexpr int kEffectsSince = 26;

    // Runs one call that reaches the vibrator, named by the operation it
    // belongs to ("CreateVibrationEffect", "OldVibrate", "HasVibrator",
    // "HasAmplituideControl", "Cancel"). Without one the call just runs and
    // a Java failure reaches the caller.
    using Guard = std::function<void(const char* operation, const std::function<void()>& call)>;

    // Player class, its "currentActivity", getSystemService("vibrator"), and
    // from API 26 the VibrationEffect class and its DEFAULT_AMPLITUDE. Java
    // failures of these steps always reach the caller.
    explicit VibrationCalls(engine::android::AndroidBridge& bridge, Guard guard = {});

    // android.os.Build$VERSION.SDK_INT, read afresh.
    int getSDKInt();
    void CreateOneShot(std::int64_t milliseconds);
    void CreateOneShot(std::int64_t milliseconds, std::int32_t amplitude);
    void CreateWaveform(const std::vector<std::int64_t>& timings, std::int32_t repeat);
    // Below API level 26 the amplitudes are dropped.
    void CreateWaveform(const std::vector<std::int64_t>& timings, const std::vector<std::int32_t>& amplitudes,
                        std::int32_t repeat);
    // Builds an effect with the named static factory of VibrationEffect and plays it.
    void CreateVibrationEffect(const std::string& function, const engine::android::Args& args);
    void OldVibrate(std::int64_t milliseconds);
    void OldVibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat);
    bool HasVibrator();
    // False below API level 26, without asking the device.
    bool HasAmplituideControl();
    void Cancel();

    // getSystemService gave a vibrator.
    bool HasVibratorService() const { return !vibrator.IsNull(); }

private:
    void Run(const char* operation, const std::function<void()>& call);

    engine::android::AndroidBridge& bridge;
    Guard guard;
    engine::android::JavaClass veltaPlayer;
    engine::android::JavaObject currentActivity;
    engine::android::JavaObject vibrator;
    engine::android::JavaClass vibrationEffectClass;  // API level 26 and above
    std::int32_t defaultAmplitude = 0;                // API level 26 and above
};
