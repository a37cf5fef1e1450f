// The game's Vibration component in a headless runtime, with the JNI bridge
// over the JDK's VM as the process's Android: what the Java stand-in vibrator
// records at API levels 25 and 26+, the stored haptics setting, Java
// exceptions from the stand-ins, and the references 10,000 pulses leave.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "src/feedback/Vibration.h"
#include "tests/engine/platform/android/JvmEnvironment.h"
#include "tests/engine/platform/android/JvmTestAndroid.h"
#include "tests/support/GameTestSupport.h"

namespace engine::android::test {
namespace {

using game_test::GameWorld;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr const char* kVibrator = "android/os/SystemVibrator";

// What the stand-in records for the game's 30 ms pulse at `sdkInt`.
std::string ThirtyMsPulse(int sdkInt) { return sdkInt >= 26 ? "vibrate(createOneShot(30, -1))" : "vibrate(30)"; }

// Fresh stand-ins at `sdkInt` and a game scene whose Vibration was enabled
// against them. The runtime gets the bridge without owning it; declared in
// this order, the bridge outlives the runtime and the handles it holds.
struct JvmGame {
    // The aliasing shared_ptr takes an empty owner and the address of android.bridge, so it has no
    // reference count and deletes nothing when the runtime drops it. An ordinary shared_ptr would
    // try to delete a member of this struct.
    explicit JvmGame(int sdkInt, bool hapticsOn = true)
        : world("engine/platform/android", std::shared_ptr<AndroidBridge>(std::shared_ptr<void>(), &android.bridge)) {
        // The level and the stored setting go in before world.Start(), so the component is enabled
        // in the state under test.
        android.SetSdkInt(sdkInt);
        // With hapticsOn left true nothing is written, so those tests run on the setting's
        // default, which has to let pulses through.
        if (!hapticsOn) world.store().SetInt("Haptics", 0);
        world.Start();
    }

    // Keeps the entries in the order they were logged, so a test can match the whole list and
    // notice a surplus error as well as a missing one.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const LogEntry& line : world.log.entries)
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        return errors;
    }

    JvmTestAndroid android;
    GameWorld world;
};

// One table row: `run` acts on a started game through the static Vibration functions, and
// `vibratorCalls` is the complete, ordered record expected afterwards.
struct Case {
    const char* name;
    int sdkInt;
    std::function<void(JvmGame&)> run;
    std::vector<std::string> vibratorCalls;
    // Expected number of "Vibrate" log entries. The rows that pulse with
    // CreateOneShot(milliseconds) set it to 1; the other operations must leave it at 0.
    int vibrateLogs = 0;
};

// Each row gets a JvmGame of its own, so neither the API level, the log nor the scene carries over
// from the row before.
TEST(VibrationOnJvm, EachOperationReachesTheJavaVibratorAsTheApiLevelRequires) {
    // clang-format off
    const std::vector<Case> cases = {
        {"one-shot at 26: an effect at the default amplitude", 26, [](JvmGame&) { Vibration::CreateOneShot(30); },
         {"vibrate(createOneShot(30, -1))"}, 1},
        {"one-shot at 34 takes the effect path too", 34, [](JvmGame&) { Vibration::CreateOneShot(10); },
         {"vibrate(createOneShot(10, -1))"}, 1},
        {"one-shot at 25: the direct call", 25, [](JvmGame&) { Vibration::CreateOneShot(30); }, {"vibrate(30)"}, 1},
        {"one-shot with an amplitude at 26", 26, [](JvmGame&) { Vibration::CreateOneShot(15, 128); },
         {"vibrate(createOneShot(15, 128))"}},
        {"one-shot with an amplitude at 25 drops it", 25, [](JvmGame&) { Vibration::CreateOneShot(15, 128); },
         {"vibrate(15)"}},
        {"waveform at 26", 26, [](JvmGame&) { Vibration::CreateWaveform({0, 30, 20}, -1); },
         {"vibrate(createWaveform([0, 30, 20], -1))"}},
        {"waveform at 25", 25, [](JvmGame&) { Vibration::CreateWaveform({0, 30, 20}, 1); },
         {"vibrate([0, 30, 20], 1)"}},
        {"waveform with amplitudes at 26", 26, [](JvmGame&) { Vibration::CreateWaveform({0, 30}, {0, 255}, 0); },
         {"vibrate(createWaveform([0, 30], [0, 255], 0))"}},
        {"waveform with amplitudes at 25 vibrates the timings only", 25,
         [](JvmGame&) { Vibration::CreateWaveform({0, 30}, {0, 255}, 0); }, {"vibrate([0, 30], 0)"}},
        {"queries and cancel at 26", 26,
         [](JvmGame&) {
             // The answers are checked here, inside the lambda, because the table compares just
             // the calls that reached the vibrator.
             EXPECT_TRUE(Vibration::HasVibrator());
             EXPECT_TRUE(Vibration::HasAmplituideControl());
             Vibration::Cancel();
         },
         {"hasVibrator()", "hasAmplitudeControl()", "cancel()"}},
        {"amplitude control at 25 is false without asking the vibrator", 25,
         [](JvmGame&) { EXPECT_FALSE(Vibration::HasAmplituideControl()); }, {}},
        {"the API level is read afresh for every pulse", 26,
         [](JvmGame& game) {
             // The component was enabled at 26 and the level drops afterwards. A level remembered
             // from the start would give "vibrate(createOneShot(30, -1))" instead of the expected
             // "vibrate(30)".
             game.android.SetSdkInt(25);
             Vibration::CreateOneShot(30);
         },
         {"vibrate(30)"}, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JvmGame game(c.sdkInt);
        // The calls below go through this instance. A failed ASSERT returns from the whole test,
        // so the remaining rows are then not run.
        ASSERT_TRUE(Vibration::instance);
        EXPECT_TRUE(Vibration::isAndroid());
        EXPECT_EQ(Vibration::getSDKInt(), c.sdkInt);
        c.run(game);
        // Matches length and order too: an empty expected list means that the vibrator must not
        // have been called at all.
        EXPECT_THAT(game.android.VibratorCalls(), ElementsAreArray(c.vibratorCalls));
        EXPECT_EQ(game.world.log.Count("Vibrate"), c.vibrateLogs);
        EXPECT_THAT(game.Errors(), IsEmpty());
        game.android.ExpectClean();
    }
}

// Runs the pulse functions with the setting off, then turns it on in the same running scene.
TEST(VibrationOnJvm, HapticsOffCallsNothingAtAnyApiLevel) {
    // 25 and 26 are the two sides of the API-level branch, so the gate is checked in front of both
    // the direct and the effect path.
    for (const int sdkInt : {25, 26}) {
        SCOPED_TRACE(sdkInt);
        JvmGame game(sdkInt, false);
        Vibration::CreateOneShot(30);
        Vibration::CreateOneShot(30, 100);
        Vibration::CreateWaveform({0, 30}, -1);
        Vibration::CreateWaveform({0, 30}, {0, 255}, -1);
        // The explicit widths matter: Android's createOneShot takes a Java long and an int, and
        // the argument types have to match that signature.
        Vibration::CreateVibrationEffect("createOneShot", {std::int64_t{30}, std::int32_t{-1}});
        Vibration::OldVibrate(30);
        Vibration::OldVibrate({0, 30}, -1);
        // One check covers all seven calls above, since nothing resets the record between them.
        EXPECT_THAT(game.android.VibratorCalls(), IsEmpty());
        // The gate also comes before the log entry: the plain one-shot above would have logged
        // "Vibrate" with haptics on.
        EXPECT_FALSE(game.world.log.Contains("Vibrate"));

        // No restart follows the change. The single recorded pulse also shows that the refused
        // ones were dropped, not kept for later.
        game.world.store().SetInt("Haptics", 1);
        Vibration::CreateOneShot(30);
        EXPECT_THAT(game.android.VibratorCalls(), ElementsAre(ThirtyMsPulse(sdkInt)))
            << "the setting is read afresh for every pulse";
        game.android.ExpectClean();
    }
}

// Each row provokes one Java exception, checks what was recorded and logged, then pulses again in
// the same game.
TEST(VibrationOnJvm, AJavaExceptionIsLoggedAsAnErrorAndTheNextPulseWorks) {
    struct Failure {
        const char* name;
        int sdkInt;
        std::function<void(JvmGame&)> run;
        std::vector<std::string> vibratorCalls;
        // The text starts with the inner operation that failed, not the one the game called:
        // CreateOneShot(30) reports CreateVibrationEffect at 26 and OldVibrate at 25.
        std::string error;
    };
    // clang-format off
    const std::vector<Failure> failures = {
        {"the vibrator refuses an effect", 26,
         [](JvmGame& game) {
             game.android.ThrowFromVibrator("vibrate", "Requires VIBRATE permission");
             Vibration::CreateOneShot(30);
         },
         {"vibrate(createOneShot(30, -1))"},
         "Vibration.CreateVibrationEffect: java.lang.SecurityException: Requires VIBRATE permission"},
        {"the vibrator refuses the direct call", 25,
         [](JvmGame& game) {
             game.android.ThrowFromVibrator("vibrate", "Requires VIBRATE permission");
             Vibration::CreateOneShot(30);
         },
         {"vibrate(30)"}, "Vibration.OldVibrate: java.lang.SecurityException: Requires VIBRATE permission"},
        {"a query throws", 26,
         [](JvmGame& game) {
             game.android.ThrowFromVibrator("hasVibrator", "service died");
             // A query that throws falls back to false instead of passing the exception on to the
             // game.
             EXPECT_FALSE(Vibration::HasVibrator());
         },
         {"hasVibrator()"}, "Vibration.HasVibrator: java.lang.SecurityException: service died"},
        {"the effect factory refuses an amplitude", 26, [](JvmGame&) { Vibration::CreateOneShot(30, 0); }, {},
         "Vibration.CreateVibrationEffect: java.lang.IllegalArgumentException: amplitude must be DEFAULT_AMPLITUDE "
         "or 1..255"},
    };
    // clang-format on
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        JvmGame game(f.sdkInt);
        // The component has to stop the error itself; in the bridge-level sequence tests the same
        // exception does reach the caller.
        EXPECT_NO_THROW(f.run(game));
        EXPECT_THAT(game.android.VibratorCalls(), ElementsAreArray(f.vibratorCalls));
        EXPECT_THAT(game.Errors(), ElementsAre(f.error));
        game.android.ExpectClean();

        // Empties the record, so that the check below sees the follow-up pulse alone. The game is
        // not rebuilt, as the point is to reuse the handles it already holds.
        JvmTestAndroid::CallStatic(kVibrator, "reset", "()V", nullptr);
        Vibration::CreateOneShot(30);
        EXPECT_THAT(game.android.VibratorCalls(), ElementsAre(ThirtyMsPulse(f.sdkInt)))
            << "the handles survive a failed call";
    }
}

// Compares the VM's reference counts before and after the loop, so a single reference left per
// pulse would show up as a difference of 10,000.
TEST(VibrationOnJvm, TenThousandOneShotsThroughTheComponentLeaveNoReferenceBehind) {
    JvmGame game(26);
    Vibration::CreateOneShot(30);  // lookups and caches settle on the first pulse
    JvmTestAndroid::CallStatic(kVibrator, "reset", "()V", nullptr);
    // Drops the first pulse's entry; otherwise the count below would be 10,001.
    game.world.log.Clear();

    // A tight frame: with -Xcheck:jni the VM warns as soon as more than 16
    // local references are alive in it.
    JNIEnv* env = JvmEnvironment::Env();
    // PushLocalFrame returns 0 on success and a negative value on failure. Without the frame, the
    // pop below would have no matching push.
    ASSERT_EQ(env->PushLocalFrame(16), 0);
    const JniRoots before = JvmEnvironment::CountRoots();
    for (int i = 0; i < 10000; ++i) Vibration::CreateOneShot(30);
    // Has to be counted before the frame is popped: PopLocalFrame frees the frame's local
    // references and would hide any that the pulses had left.
    const JniRoots after = JvmEnvironment::CountRoots();
    env->PopLocalFrame(nullptr);

    EXPECT_EQ(after.locals, before.locals);
    EXPECT_EQ(after.globals, before.globals);
    const std::vector<std::string> calls = game.android.VibratorCalls();
    EXPECT_EQ(calls.size(), 10000u);
    EXPECT_EQ(calls.back(), "vibrate(createOneShot(30, -1))");
    EXPECT_EQ(game.world.log.Count("Vibrate"), 10000);
    game.android.ExpectClean();
}

// Measures the VM's global references around one game's whole life, with the inner scope ending
// that life before the final counts.
TEST(VibrationOnJvm, TheHandlesGoWithTheComponent) {
    { JvmGame warmUp(26); }  // the VM's own first-use references settle
    // Taken after a complete game has come and gone, so references the VM creates once and keeps
    // are already part of the baseline.
    const long before = JvmEnvironment::CountRoots().globals;
    {
        JvmGame game(26);
        Vibration::CreateOneShot(30);
        // Without this check the final comparison would also pass if the component had not held
        // any global reference.
        EXPECT_GT(JvmEnvironment::CountRoots().globals, before) << "the component holds its handles";
    }
    EXPECT_EQ(Vibration::calls(), nullptr) << "unloading the scene released the class-wide handles";
    EXPECT_EQ(JvmEnvironment::CountRoots().globals, before) << "and nothing else of the game's stays behind";
}

}  // namespace
}  // namespace engine::android::test
