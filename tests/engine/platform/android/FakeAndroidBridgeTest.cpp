// The fake Android that game tests stand on: what it records, and that it
// fails where a phone of the set API level would.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "src/feedback/VibrationCalls.h"
#include "tests/engine/platform/android/ExpectJavaError.h"
#include "tests/support/FakeAndroidBridge.h"

namespace engine::android {
namespace {

using test::ExpectJavaError;
using ::testing::ElementsAre;

// Pins the exact order of bridge calls behind one 30 ms vibration, then checks that the handles
// are given back when the wrapper goes.
TEST(FakeAndroidBridge, TracesEveryBridgeOperationOfAOneShot) {
    FakeAndroidBridge fake;
    fake.settings.sdkInt = 26;
    {
        ::VibrationCalls vibration(fake);
        // The constructor makes bridge calls of its own to reach the vibrator; dropping them
        // leaves only those of CreateOneShot.
        fake.ClearRecords();
        vibration.CreateOneShot(30);
        // The API level is read afresh twice, and the one-shot gets -1 as its second argument. The
        // new effect then goes straight into vibrate.
        EXPECT_THAT(fake.Trace(),
                    ElementsAre("FindClass android.os.Build$VERSION", "GetStaticInt android.os.Build$VERSION.SDK_INT",
                                "FindClass android.os.Build$VERSION", "GetStaticInt android.os.Build$VERSION.SDK_INT",
                                "CallStatic android.os.VibrationEffect.createOneShot(30, -1)",
                                "Call android.os.Vibrator.vibrate(createOneShot(30, -1))"));
        // The version class and the effect object are not among the four: their handles are
        // released once used.
        EXPECT_EQ(fake.LiveReferences(), 4) << "player class, activity, vibrator, effect class";
    }
    // The wrapper left scope at the brace above, and its destructor released all it held.
    EXPECT_EQ(fake.LiveReferences(), 0);
}

TEST(FakeAndroidBridge, BelowApi26TheEffectApiIsMissing) {
    FakeAndroidBridge fake;
    // One level below 26, where VibrationEffect begins.
    fake.settings.sdkInt = 25;
    ::VibrationCalls vibration(fake);
    // Java reports a missing class with slashes, though it was asked for with dots.
    ExpectJavaError([&] { fake.FindClass("android.os.VibrationEffect"); }, "java.lang.NoClassDefFoundError",
                    "android/os/VibrationEffect");
    // The walk from player class to activity to vibrator works at this level too; only the newer
    // method on the vibrator is missing.
    const JavaClass player = fake.FindClass(fake.PlayerActivityClass());
    const JavaObject activity = fake.GetStaticObject(player, "currentActivity");
    const JavaObject vibrator = fake.CallObject(activity, "getSystemService", {"vibrator"});
    ExpectJavaError([&] { fake.CallBool(vibrator, "hasAmplitudeControl"); }, "java.lang.NoSuchMethodError",
                    "boolean android.os.Vibrator.hasAmplitudeControl()");
}

TEST(FakeAndroidBridge, ReportsMissingMembersAndWrongArgumentKinds) {
    FakeAndroidBridge fake;
    // Slashes are accepted as well, but the handle reports its name with dots, so later messages
    // read the same either way.
    const JavaClass version = fake.FindClass("android/os/Build$VERSION");
    EXPECT_EQ(version.ClassName(), "android.os.Build$VERSION");
    const JavaClass effect = fake.FindClass("android.os.VibrationEffect");
    ExpectJavaError([&] { fake.GetStaticInt(version, "RELEASE"); }, "java.lang.NoSuchFieldError",
                    "static int android.os.Build$VERSION.RELEASE");
    ExpectJavaError(
        [&] {
            // A plain 30 is an int, so the lookup is for (int, int), while the method takes (long,
            // int). The call fails as it would in Java's own lookup, with no widening.
            fake.CallStaticObject(effect, "createOneShot", {30, -1});
        },
        "java.lang.NoSuchMethodError", "static Object android.os.VibrationEffect.createOneShot(int, int)");
    ExpectJavaError(
        [&] {
            // The arguments fit this time, but the return type is part of the lookup, and
            // createOneShot returns an object, not an int.
            fake.CallStaticInt(effect, "createOneShot", {30L, -1});
        },
        "java.lang.NoSuchMethodError", "static int android.os.VibrationEffect.createOneShot(long, int)");
    ExpectJavaError([&] { fake.FindClass("com.example.Nope"); }, "java.lang.NoClassDefFoundError", "com/example/Nope");
}

TEST(FakeAndroidBridge, ServesOnlyTheVibratorAndFollowsItsSettings) {
    FakeAndroidBridge fake({.sdkInt = 30, .hasVibrator = false, .hasAmplitudeControl = false});
    // Replaces the player class, so the default name is no longer found, as in an app with its own
    // activity.
    fake.SetPlayerActivityClass("com.example.game.MainActivity");
    ExpectJavaError([&] { fake.FindClass(std::string(AndroidBridge::DefaultPlayerActivityClass)); },
                    "java.lang.NoClassDefFoundError", "com/velta/player/VeltaPlayer");
    const JavaClass player = fake.FindClass("com.example.game.MainActivity");
    const JavaObject activity = fake.GetStaticObject(player, "currentActivity");
    EXPECT_FALSE(fake.CallObject(activity, "getSystemService", {"audio"})) << "unknown services are null";
    // The vibrator service exists even with hasVibrator off; the setting changes the answers, not
    // the handle.
    const JavaObject vibrator = fake.CallObject(activity, "getSystemService", {"vibrator"});
    EXPECT_FALSE(fake.CallBool(vibrator, "hasVibrator"));
    EXPECT_FALSE(fake.CallBool(vibrator, "hasAmplitudeControl"));
    // The failure is tied to this one method and stays in force until StopThrowing.
    fake.ThrowFrom("android.os.Vibrator.cancel", "android.os.DeadObjectException", "");
    ExpectJavaError([&] { fake.CallVoid(vibrator, "cancel"); }, "android.os.DeadObjectException", "");
    fake.StopThrowing();
    fake.CallVoid(vibrator, "cancel");
    // cancel() appears twice because the call that threw is recorded too.
    EXPECT_THAT(fake.VibratorCalls(), ElementsAre("hasVibrator()", "hasAmplitudeControl()", "cancel()", "cancel()"));
}

}  // namespace
}  // namespace engine::android
