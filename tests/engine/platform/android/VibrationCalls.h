#pragma once
// The calls the haptics component makes through the bridge, step for step:
// the enable steps, the API-level branch (effects from 26 on, the direct
// calls below) and the queries. No haptics gate and no log: those belong to
// the component; this pins the bridge-level sequence it stands on.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/android/AndroidBridge.h"

namespace engine::android::test {

class VibrationCalls {
public:
    // Player class, its "currentActivity", getSystemService("vibrator"), and
    // from API 26 the VibrationEffect class and its DEFAULT_AMPLITUDE.
    explicit VibrationCalls(AndroidBridge& bridge);

    int getSDKInt();
    void CreateOneShot(std::int64_t milliseconds);
    void CreateOneShot(std::int64_t milliseconds, std::int32_t amplitude);
    void CreateWaveform(const std::vector<std::int64_t>& timings, std::int32_t repeat);
    void CreateWaveform(const std::vector<std::int64_t>& timings, const std::vector<std::int32_t>& amplitudes,
                        std::int32_t repeat);
    void CreateVibrationEffect(const std::string& function, const Args& args);
    void OldVibrate(std::int64_t milliseconds);
    void OldVibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat);
    bool HasVibrator();
    bool HasAmplituideControl();
    void Cancel();

private:
    AndroidBridge& bridge;
    JavaClass veltaPlayer;
    JavaObject currentActivity;
    JavaObject vibrator;
    JavaClass vibrationEffectClass;
    std::int32_t defaultAmplitude = 0;
};

}  // namespace engine::android::test
