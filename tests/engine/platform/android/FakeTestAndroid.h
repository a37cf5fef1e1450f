/*
 * Lets the shared test bodies drive the fake: the SDK level, the call record and the errors to
 * throw all live in the one `bridge` member that Bridge() hands out.
 */
#pragma once
// TestAndroid over FakeAndroidBridge.

#include <memory>

#include "tests/engine/platform/android/TestAndroid.h"
#include "tests/support/FakeAndroidBridge.h"

namespace engine::android::test {

class FakeTestAndroid final : public TestAndroid {
public:
    AndroidBridge& Bridge() override { return bridge; }
    void SetSdkInt(int level) override { bridge.settings.sdkInt = level; }
    std::vector<std::string> VibratorCalls() override { return bridge.VibratorCalls(); }
    // "vibrate" becomes the key "android.os.Vibrator.vibrate", which carries no signature.
    void ThrowFromVibrator(const std::string& method, const std::string& message) override {
        bridge.ThrowFrom("android.os.Vibrator." + method, "java.lang.SecurityException", message);
    }

    FakeAndroidBridge bridge;
};

}  // namespace engine::android::test
