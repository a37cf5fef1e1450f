#pragma once
// One Android for the bridge-level tests to run against: the fake bridge, or
// the JNI bridge over the JDK's VM with the Java stand-ins. Both record the
// vibrator's calls as the same lines, so one test body checks both.

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/android/AndroidBridge.h"

namespace engine::android::test {

class TestAndroid {
public:
    virtual ~TestAndroid() = default;

    virtual AndroidBridge& Bridge() = 0;
    virtual void SetSdkInt(int level) = 0;
    // "vibrate(30)", "vibrate(createOneShot(30, -1))", ...
    virtual std::vector<std::string> VibratorCalls() = 0;
    // Every overload of the vibrator's `method` throws SecurityException(message).
    virtual void ThrowFromVibrator(const std::string& method, const std::string& message) = 0;
    // Checks left after each test (nothing pending, no VM complaints).
    virtual void ExpectClean() {}
};

struct TestAndroidMaker {
    std::string name;
    std::function<std::unique_ptr<TestAndroid>()> make;
};

inline void PrintTo(const TestAndroidMaker& maker, std::ostream* out) { *out << maker.name; }

// The Androids this build can test against, the fake first.
std::vector<TestAndroidMaker> TestAndroids();

}  // namespace engine::android::test
