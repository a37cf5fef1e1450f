// The process-wide bridge, the desktop bridge and the checks every bridge
// shares (null handles, the API level read).

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/platform/android/DesktopAndroidBridge.h"
#include "tests/engine/platform/android/ExpectJavaError.h"
#include "tests/support/FakeAndroidBridge.h"

namespace engine::android {
namespace {

using test::ExpectJavaError;

// The current bridge is shared by the whole process, so clearing it at the end also keeps the fake
// from reaching later tests.
TEST(AndroidBridge, CurrentIsTheDesktopUntilSetAndReturnsToItWhenCleared) {
    EXPECT_FALSE(AndroidBridge::Current()->IsAndroid());
    auto fake = std::make_shared<FakeAndroidBridge>();
    AndroidBridge::SetCurrent(fake);
    EXPECT_EQ(AndroidBridge::Current(), fake);
    // Null does not leave the process without a bridge: Current() hands out a desktop one again.
    AndroidBridge::SetCurrent(nullptr);
    ASSERT_NE(AndroidBridge::Current(), nullptr);
    EXPECT_NE(dynamic_cast<DesktopAndroidBridge*>(AndroidBridge::Current().get()), nullptr);
}

TEST(DesktopAndroidBridge, HasNoAndroidRuntime) {
    DesktopAndroidBridge desktop;
    EXPECT_FALSE(desktop.IsAndroid());
    // With no Android there is no API level; -1 lies below every real one, so "at least this
    // level" checks come out false.
    EXPECT_EQ(desktop.SdkInt(), -1);
    ExpectJavaError([&] { desktop.FindClass("android.os.Build$VERSION"); }, "java.lang.UnsupportedOperationException",
                    "no Android runtime: android.os.Build$VERSION");
}

TEST(DesktopAndroidBridge, RumblesOnlyThroughAnInstalledHandler) {
    DesktopAndroidBridge desktop;
    EXPECT_FALSE(desktop.PlayRumble(30)) << "no handler, no device";
    std::vector<std::int64_t> played;
    // The handler's own return value says whether the rumble played. Captured by reference, the
    // list must outlive the calls made through the desktop bridge.
    desktop.SetRumbleHandler([&](std::int64_t ms) {
        played.push_back(ms);
        return true;
    });
    EXPECT_TRUE(desktop.PlayRumble(30));
    EXPECT_FALSE(desktop.PlayRumble(0)) << "nothing to play";
    // Only the 30 ms call arrived: the one before the handler was installed is not replayed, and 0
    // ms is turned away before reaching it.
    EXPECT_EQ(played, std::vector<std::int64_t>{30});
}

// Each kind of call must name the member it was after, since a null handle has no class name to
// report.
TEST(AndroidBridge, NullHandlesAreJavaNullPointerErrors) {
    FakeAndroidBridge fake;
    const JavaClass noClass;
    const JavaObject noObject;
    // Wrapped in lambdas so that each call runs, and throws, inside ExpectJavaError and not while
    // the table is built.
    const std::vector<std::pair<std::function<void()>, const char*>> calls = {
        {[&] { fake.GetStaticInt(noClass, "SDK_INT"); }, "cannot reach SDK_INT through a null class"},
        {[&] { fake.GetStaticObject(noClass, "currentActivity"); },
         "cannot reach currentActivity through a null class"},
        {[&] {
             fake.CallStaticObject(noClass, "createOneShot", {30L, -1});
         },
         "cannot reach createOneShot through a null class"},
        {[&] { fake.CallVoid(noObject, "vibrate", {30L}); }, "cannot reach vibrate through a null object"},
        {[&] { fake.CallBool(noObject, "hasVibrator"); }, "cannot reach hasVibrator through a null object"},
    };
    for (const auto& [call, message] : calls) ExpectJavaError(call, "java.lang.NullPointerException", message);
    // The null check comes before the fake does anything, so no vibrator call is recorded.
    EXPECT_TRUE(fake.VibratorCalls().empty());
}

TEST(AndroidBridge, SdkIntReleasesTheClassHandleBeforeAFailureLeaves) {
    FakeAndroidBridge fake;
    fake.settings.sdkInt = 28;
    EXPECT_EQ(fake.SdkInt(), 28);
    // Fails the field read, which comes after FindClass has already handed out a class handle.
    fake.ThrowFrom("android.os.Build$VERSION.SDK_INT", "java.lang.IllegalStateException", "no build info");
    ExpectJavaError([&] { fake.SdkInt(); }, "java.lang.IllegalStateException", "no build info");
    // The handle has to be released while the exception unwinds; if it were released only after a
    // successful read, this would be 1.
    EXPECT_EQ(fake.LiveReferences(), 0) << "the class handle outlived the failure";
}

TEST(Arg, TheCppTypePicksTheJavaType) {
    const JavaObject none;
    // The width of the C++ integer decides between long and int, and a string literal has to
    // become a String although a pointer also converts to bool. A null JavaObject and a bare
    // nullptr both count as Object.
    const Args args = {
        std::int64_t{30}, 30, true, "vibrator", std::vector<std::int64_t>{0, 30}, std::vector<std::int32_t>{255}, none,
        nullptr};
    EXPECT_EQ(DescribeArgKinds(args), "long, int, boolean, String, long[], int[], Object, Object");
    std::vector<std::string> texts;
    for (const Arg& arg : args) texts.push_back(arg.ToString());
    EXPECT_EQ(texts,
              (std::vector<std::string>{"30", "30", "true", "\"vibrator\"", "[0, 30]", "[255]", "null", "null"}));
}

}  // namespace
}  // namespace engine::android
