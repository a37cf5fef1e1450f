#pragma once
// TestAndroid over JniAndroidBridge and the JDK's VM. The stand-ins are set
// and read with plain JNI here, apart from the bridge under test.

#include <jni.h>

#include <string>
#include <vector>

#include "engine/platform/android/JniAndroidBridge.h"
#include "tests/engine/platform/android/TestAndroid.h"

namespace engine::android::test {

class JvmTestAndroid final : public TestAndroid {
public:
    // Resets the stand-ins: API level 26, an empty call record, nothing throws.
    JvmTestAndroid();

    AndroidBridge& Bridge() override { return bridge; }
    void SetSdkInt(int level) override;
    std::vector<std::string> VibratorCalls() override;
    void ThrowFromVibrator(const std::string& method, const std::string& message) override;
    // No Java exception pending and nothing printed by the VM (-Xcheck:jni warnings).
    void ExpectClean() override;

    // Plain-JNI access to a stand-in's static members ("android/os/SystemVibrator").
    static void CallStatic(const char* className, const char* method, const char* signature, const jvalue* args);
    static std::string CallStaticString(const char* className, const char* method);
    static void SetStaticInt(const char* className, const char* field, jint value);

    JniAndroidBridge bridge;
};

}  // namespace engine::android::test
