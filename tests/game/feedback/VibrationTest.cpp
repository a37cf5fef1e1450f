// Haptics through the Android bridge: the API-level branch on a fake Android,
// the stored setting that silences every pulse and its log line, Java
// failures that end the call without ending the game, and the desktop's
// rumble seam.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/android/DesktopAndroidBridge.h"
#include "src/feedback/AudioManager.h"
#include "src/feedback/Vibration.h"
#include "tests/support/FakeAndroidBridge.h"
#include "tests/support/GameTestSupport.h"

using namespace engine;
using engine::android::DesktopAndroidBridge;
using engine::android::FakeAndroidBridge;
using game_test::GameWorld;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Drives the static Vibration calls inside a GameWorld built on a chosen bridge, then reads the
// outcome from the call strings the fake vibrator records and from the world's log. The test
// shares ownership of the fake with the world, so it can inspect calls and inject Java exceptions
// while the scene runs. Settings and failures meant to affect startup are put in place before
// world.Start(), and pulses are requested after it. The desktop bridge is observed through a
// rumble handler instead.
std::shared_ptr<FakeAndroidBridge> FakeAt(int sdkInt) {
    FakeAndroidBridge::Settings settings;
    settings.sdkInt = sdkInt;
    return std::make_shared<FakeAndroidBridge>(settings);
}

}  // namespace

TEST(Haptics, EachOperationReachesTheVibratorAsTheApiLevelRequires) {
    // Each row gives the API level, the action, the exact vibrator calls expected in order, and
    // the number of "Vibrate" log lines. Android has VibrationEffect from level 26 on, so the same
    // CreateOneShot(30) becomes vibrate(createOneShot(30, -1)) at 26 and a plain vibrate(30) at
    // 25.
    struct Case {
        const char* name;
        int sdkInt;
        std::function<void()> run;
        std::vector<std::string> calls;
        int vibrateLogs;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"one-shot at 26: an effect at the default amplitude", 26, [] { Vibration::CreateOneShot(30); },
         {"vibrate(createOneShot(30, -1))"}, 1},
        {"one-shot at 25: the direct call", 25, [] { Vibration::CreateOneShot(30); }, {"vibrate(30)"}, 1},
        {"one-shot with an amplitude at 33", 33, [] { Vibration::CreateOneShot(15, 128); },
         {"vibrate(createOneShot(15, 128))"}, 0},
        {"waveform at 26", 26, [] { Vibration::CreateWaveform({0, 30, 20}, -1); },
         {"vibrate(createWaveform([0, 30, 20], -1))"}, 0},
        {"waveform with amplitudes at 25 vibrates the timings only", 25,
         [] { Vibration::CreateWaveform({0, 30}, {0, 255}, 0); }, {"vibrate([0, 30], 0)"}, 0},
        {"waveform with amplitudes at 26", 26, [] { Vibration::CreateWaveform({0, 30}, {0, 255}, 0); },
         {"vibrate(createWaveform([0, 30], [0, 255], 0))"}, 0},
        {"amplitude control at 25 is false without asking", 25,
         [] { EXPECT_FALSE(Vibration::HasAmplituideControl()); }, {}, 0},
        {"queries and cancel at 26", 26,
         [] {
             EXPECT_TRUE(Vibration::HasVibrator());
             EXPECT_TRUE(Vibration::HasAmplituideControl());
             Vibration::Cancel();
         },
         {"hasVibrator()", "hasAmplitudeControl()", "cancel()"}, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fake = FakeAt(c.sdkInt);
        // A new fake and a new world for each row keep recorded calls and log entries from
        // carrying over into the next one.
        GameWorld world("game/feedback", fake);
        world.Start();
        EXPECT_TRUE(Vibration::isAndroid());
        EXPECT_EQ(Vibration::getSDKInt(), c.sdkInt);
        c.run();
        EXPECT_THAT(fake->VibratorCalls(), ElementsAreArray(c.calls));
        EXPECT_EQ(world.log.Count("Vibrate"), c.vibrateLogs);
        // The total must equal the count above, so an entry with any other text, such as a
        // reported Java error, fails the row.
        EXPECT_EQ(world.log.entries.size(), static_cast<size_t>(c.vibrateLogs)) << "no errors";
    }
}

TEST(Haptics, HapticsOffSilencesEveryPulseAndItsLogLine) {
    auto fake = FakeAt(30);
    GameWorld world("game/feedback", fake);
    world.store().SetInt("Haptics", 0);
    world.Start();
    Vibration::CreateOneShot(30);
    Vibration::CreateOneShot(30, 100);
    Vibration::CreateWaveform({0, 30}, -1);
    Vibration::CreateWaveform({0, 30}, {0, 255}, -1);
    // The fixed-width types match Java's long and int, the parameter types of createOneShot.
    Vibration::CreateVibrationEffect("createOneShot", {std::int64_t{30}, std::int32_t{-1}});
    Vibration::OldVibrate(30);
    Vibration::OldVibrate({0, 30}, -1);
    EXPECT_THAT(fake->VibratorCalls(), IsEmpty());
    EXPECT_FALSE(world.log.Contains("Vibrate"));
    EXPECT_TRUE(Vibration::HasVibrator()) << "the queries have no gate";
    // The seven silenced pulses left nothing behind, so the query is the sole entry in the list.
    EXPECT_THAT(fake->VibratorCalls(), ElementsAreArray({"hasVibrator()"}));

    world.store().SetInt("Haptics", 1);
    Vibration::CreateOneShot(30);
    EXPECT_EQ(fake->VibratorCalls().back(), "vibrate(createOneShot(30, -1))") << "read afresh before every pulse";
}

TEST(Haptics, AFinishArrivalWithHapticsOffPlaysItsSoundButDoesNotVibrate) {
    auto fake = FakeAt(30);
    GameWorld world("game/feedback", fake);
    world.store().SetInt("Haptics", 0);
    world.Start();
    GameWorld::Find("Car").transform().SetPosition({10, 0, 0});
    world.Frames(2);
    // The arrival is confirmed first; without it, the empty vibrator list below would prove
    // nothing about the setting.
    EXPECT_TRUE(world.log.Contains("End Triggered"));
    EXPECT_TRUE(AudioManager::instance->IsPlaying("LevelComplete"));
    EXPECT_THAT(fake->VibratorCalls(), IsEmpty());
    EXPECT_FALSE(world.log.Contains("Vibrate"));
}

TEST(Haptics, AJavaFailureIsLoggedAndTheNextPulseWorks) {
    auto fake = FakeAt(26);
    GameWorld world("game/feedback", fake);
    world.Start();
    fake->ThrowFrom("android.os.Vibrator.vibrate", "java.lang.SecurityException", "Requires VIBRATE permission");
    // The Java exception has to end inside the call and become a log entry, since a missed pulse
    // is no reason to stop the game.
    EXPECT_NO_THROW(Vibration::CreateOneShot(30));
    EXPECT_TRUE(world.log.ContainsSubstring("Requires VIBRATE permission"));
    fake->StopThrowing();
    Vibration::CreateOneShot(30);
    EXPECT_EQ(fake->VibratorCalls().back(), "vibrate(createOneShot(30, -1))");
}

TEST(Haptics, WithoutAVibratorServiceTheCallsDoNothing) {
    auto fake = FakeAt(26);
    // This has to be armed before Start, because the service lookup runs in Vibration.OnEnable
    // while the scene comes up.
    fake->ThrowFrom("android.app.Activity.getSystemService", "java.lang.IllegalStateException", "no services");
    GameWorld world("game/feedback", fake);
    world.Start();
    EXPECT_TRUE(world.log.ContainsSubstring("Vibration.OnEnable")) << "the failed lookup is reported";
    Vibration::CreateOneShot(30);
    // The answer is false without a hasVibrator() call, so the list checked below stays empty.
    EXPECT_FALSE(Vibration::HasVibrator());
    EXPECT_THAT(fake->VibratorCalls(), IsEmpty());
}

TEST(Haptics, OnTheDesktopAOneShotRumblesAControllerAndNothingElseHappens) {
    auto desktop = std::make_shared<DesktopAndroidBridge>();
    std::vector<std::int64_t> rumbles;
    desktop->SetRumbleHandler([&](std::int64_t ms) {
        rumbles.push_back(ms);
        return true;
    });
    GameWorld world("game/feedback", desktop);
    world.Start();
    EXPECT_FALSE(Vibration::isAndroid());
    EXPECT_EQ(Vibration::getSDKInt(), -1);
    Vibration::CreateOneShot(30);
    Vibration::CreateOneShot(15, 200);
    Vibration::CreateWaveform({0, 30}, -1);
    Vibration::Cancel();
    EXPECT_FALSE(Vibration::HasVibrator());
    EXPECT_FALSE(Vibration::HasAmplituideControl());
    // The duration alone reaches the handler: the amplitude of 200 is dropped, and neither the
    // waveform nor Cancel adds an entry.
    EXPECT_EQ(rumbles, (std::vector<std::int64_t>{30, 15}));
    // Two one-shots rumbled but one line was logged, because the overload with an amplitude writes
    // none, just as on Android.
    EXPECT_EQ(world.log.Count("Vibrate"), 1);
    EXPECT_EQ(world.log.entries.size(), 1u) << "no errors away from Android";

    world.store().SetInt("Haptics", 0);
    Vibration::CreateOneShot(30);
    EXPECT_EQ(rumbles.size(), 2u);
}
