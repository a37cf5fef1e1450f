// The haptics call sequences, run against every Android this build has: the
// fake and, where JNI is present, the JDK's VM with the Java stand-ins. Both
// must see the same vibrator calls and raise the same errors.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "src/feedback/VibrationCalls.h"
#include "tests/engine/platform/android/ExpectJavaError.h"
#include "tests/engine/platform/android/TestAndroid.h"

namespace engine::android::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The parameter makes one kind of Android, and every TEST_P below runs once for each kind.
class VibrationSequenceTest : public ::testing::TestWithParam<TestAndroidMaker> {
protected:
    void SetUp() override { android = GetParam().make(); }
    void TearDown() override {
        // TearDown also runs when SetUp failed before android was set, hence the null check.
        if (android) android->ExpectClean();
    }

    // A VibrationCalls keeps a reference to this object's bridge, so it must be gone before
    // android is replaced or destroyed. The tests ensure this by keeping it a local.
    std::unique_ptr<TestAndroid> android;
};

// One table row, run directly on the bridge-level calls. It has no log count because no component,
// and so no haptics gate or logging, is involved.
struct Sequence {
    const char* name;
    int sdkInt;
    std::function<void(VibrationCalls&)> run;
    std::vector<std::string> vibratorCalls;
};

// Runs each row on a new Android and compares the complete call record, so the fake and the JDK's
// VM are held to the same strings.
TEST_P(VibrationSequenceTest, EachOperationReachesTheVibratorAsTheApiLevelRequires) {
    // clang-format off
    const std::vector<Sequence> sequences = {
        {"one-shot at 26 is a one-shot effect at the default amplitude", 26,
         [](VibrationCalls& v) { v.CreateOneShot(30); }, {"vibrate(createOneShot(30, -1))"}},
        {"one-shot at 25 is the direct call", 25, [](VibrationCalls& v) { v.CreateOneShot(30); }, {"vibrate(30)"}},
        {"one-shot with an amplitude at 33", 33, [](VibrationCalls& v) { v.CreateOneShot(15, 128); },
         {"vibrate(createOneShot(15, 128))"}},
        {"one-shot with an amplitude at 25 drops the amplitude", 25,
         [](VibrationCalls& v) { v.CreateOneShot(15, 128); }, {"vibrate(15)"}},
        {"waveform at 26", 26, [](VibrationCalls& v) { v.CreateWaveform({0, 30, 20}, -1); },
         {"vibrate(createWaveform([0, 30, 20], -1))"}},
        {"waveform at 25", 25, [](VibrationCalls& v) { v.CreateWaveform({0, 30, 20}, 1); }, {"vibrate([0, 30, 20], 1)"}},
        {"waveform with amplitudes at 26", 26, [](VibrationCalls& v) { v.CreateWaveform({0, 30}, {0, 255}, 0); },
         {"vibrate(createWaveform([0, 30], [0, 255], 0))"}},
        {"waveform with amplitudes at 25 vibrates the timings only", 25,
         [](VibrationCalls& v) { v.CreateWaveform({0, 30}, {0, 255}, 0); }, {"vibrate([0, 30], 0)"}},
        {"queries and cancel at 26", 26,
         [](VibrationCalls& v) {
             // Both queries must reach the vibrator at 26 and answer true; at 25 the amplitude
             // query answers false and leaves the record empty.
             EXPECT_TRUE(v.HasVibrator());
             EXPECT_TRUE(v.HasAmplituideControl());
             v.Cancel();
         },
         {"hasVibrator()", "hasAmplitudeControl()", "cancel()"}},
        {"amplitude control at 25 is false without asking the device", 25,
         [](VibrationCalls& v) { EXPECT_FALSE(v.HasAmplituideControl()); }, {}},
    };
    // clang-format on
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        // Replaces the object from SetUp or the previous row. The maker runs before the assignment
        // destroys the old object, so two exist for a moment.
        android = GetParam().make();
        // Must come before the constructor, which looks up the VibrationEffect class and its
        // default amplitude from 26 on.
        android->SetSdkInt(sequence.sdkInt);
        VibrationCalls vibration(android->Bridge());
        EXPECT_EQ(vibration.getSDKInt(), sequence.sdkInt);
        sequence.run(vibration);
        EXPECT_THAT(android->VibratorCalls(), ElementsAreArray(sequence.vibratorCalls));
        // Runs while `vibration` still holds its handles, and once per row, because TearDown sees
        // just the last Android.
        android->ExpectClean();
    }
}

// At this level nothing catches the Java exception: it must arrive at the caller with its class
// and message intact.
TEST_P(VibrationSequenceTest, AVibratorExceptionReachesTheCallerAndTheNextCallWorks) {
    android->SetSdkInt(26);
    VibrationCalls vibration(android->Bridge());
    android->ThrowFromVibrator("vibrate", "Requires VIBRATE permission");
    ExpectJavaError([&] { vibration.CreateOneShot(30); }, "java.lang.SecurityException", "Requires VIBRATE permission");
    android->ExpectClean();
    // The failed call reached the vibrator; the bridge is still usable after it.
    vibration.Cancel();
    // Two entries in order: the refused vibrate was recorded before it threw, and the cancel went
    // through on the same handles.
    EXPECT_THAT(android->VibratorCalls(), ElementsAre("vibrate(createOneShot(30, -1))", "cancel()"));
}

// Uses level 26 because these checks belong to the effect factory, which the direct calls of 25 do
// not use.
TEST_P(VibrationSequenceTest, EffectArgumentsAreCheckedAsAndroidChecksThem) {
    // The limits differ by factory. A one-shot takes amplitudes 1..255 and so refuses 0, while a
    // waveform allows 0, so {0, 300} fails because of the 300. Repeat is an index into the
    // timings: with two of them, 0 and 1 exist and 2 is refused.
    struct Bad {
        std::function<void(VibrationCalls&)> run;
        const char* message;
    };
    // clang-format off
    const std::vector<Bad> cases = {
        {[](VibrationCalls& v) { v.CreateOneShot(0); }, "one-shot timing must be positive"},
        {[](VibrationCalls& v) { v.CreateOneShot(30, 0); }, "amplitude must be DEFAULT_AMPLITUDE or 1..255"},
        {[](VibrationCalls& v) { v.CreateOneShot(30, 256); }, "amplitude must be DEFAULT_AMPLITUDE or 1..255"},
        {[](VibrationCalls& v) { v.CreateWaveform({}, -1); }, "timings must not be empty or negative"},
        {[](VibrationCalls& v) { v.CreateWaveform({0, 30}, 2); }, "repeat index out of range"},
        {[](VibrationCalls& v) { v.CreateWaveform({0, 30}, {255}, -1); },
         "timings and amplitudes must have the same length"},
        {[](VibrationCalls& v) { v.CreateWaveform({0, 30}, {0, 300}, -1); },
         "amplitude must be DEFAULT_AMPLITUDE or 0..255"},
    };
    // clang-format on
    android->SetSdkInt(26);
    // Shared by all rows, so each one also shows that the exception before it left the bridge
    // usable.
    VibrationCalls vibration(android->Bridge());
    for (const Bad& bad : cases) {
        ExpectJavaError([&] { bad.run(vibration); }, "java.lang.IllegalArgumentException", bad.message);
        android->ExpectClean();
    }
    // All seven rows fail while the effect is being built, so none of them may reach vibrate.
    EXPECT_THAT(android->VibratorCalls(), IsEmpty());
}

// The name becomes part of the test name, so each maker needs a unique one made of characters
// GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Bridges, VibrationSequenceTest, ::testing::ValuesIn(TestAndroids()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine::android::test
