// Keyframed clips: sampling between keys, the loop's wrap, bad clip data as
// load errors at the clip's place, and the animator playing a clip on the
// transforms under it only while enabled.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/FileError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/io/JsonReader.h"
#include "engine/render/Animator.h"
#include "tests/support/RenderTestUtil.h"

using namespace engine;

namespace {

// A character whose arm swings from -30 to 30 degrees and back over 2 s and
// whose body bobs up by 1 at 1 s; one curve names a bone it does not have.
constexpr const char* kRig = R"({"objects": [{"name": "Puppet", "components": [{"type": "Animator", "fields": {
  "clips": [
    {"name": "Swing", "length": 2, "curves": [
      {"path": "Body/Arm", "property": "Rotation",
       "keys": [{"time": 0, "value": [0, 0, -30]}, {"time": 1, "value": [0, 0, 30]}, {"time": 2, "value": [0, 0, -30]}]},
      {"path": "Body", "property": "Position",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}, {"time": 2, "value": [0, 0, 0]}]},
      {"path": "Body/Tail", "property": "Scale", "keys": [{"time": 0, "value": [2, 2, 2]}]}]},
    {"name": "Grow", "loop": false, "curves": [
      {"path": "Body", "property": "Scale", "keys": [{"time": 0.5, "value": [1, 1, 1]}, {"time": 1.5, "value": [3, 3, 3]}]}]}
  ]}}],
  "children": [{"name": "Body", "children": [{"name": "Arm", "position": [1, 0, 0]}]}]}]})";

// Path and property are fixed because the tests using this helper look only at the keys.
TransformCurve Curve(std::vector<AnimationKey> keys) { return {"Bone", AnimatedProperty::Position, std::move(keys)}; }

TEST(AnimationClip, CurvesLerpBetweenKeysAndHoldTheirEnds) {
    // The keys start at 0.5 s and not at 0, so times before the first key are covered as well. For
    // 2.25 s the curve is three quarters of the way from the second key to the third: y goes from
    // -4 to 0 and gives -1, z from 2 to 0 and gives 0.5.
    const TransformCurve c = Curve({{0.5f, {0, 0, 0}}, {1.5f, {10, -4, 2}}, {2.5f, {10, 0, 0}}});
    struct Case {
        float time;
        Vector3 expected;
    } cases[] = {
        {0.0f, {0, 0, 0}},       {0.5f, {0, 0, 0}},  {1.0f, {5, -2, 1}}, {1.5f, {10, -4, 2}},
        {2.25f, {10, -1, 0.5f}}, {2.5f, {10, 0, 0}}, {9.0f, {10, 0, 0}},
    };
    for (const Case& k : cases) {
        const Vector3 v = c.Evaluate(k.time);
        EXPECT_NEAR(v.x, k.expected.x, 1e-5f) << "at " << k.time;
        EXPECT_NEAR(v.y, k.expected.y, 1e-5f) << "at " << k.time;
        EXPECT_NEAR(v.z, k.expected.z, 1e-5f) << "at " << k.time;
    }
    EXPECT_EQ(Curve({{1, {3, 3, 3}}}).Evaluate(0.2f), (Vector3{3, 3, 3})) << "one key is a constant";
}

TEST(AnimationClip, LoopingClipsWrapAndOthersHoldTheEnd) {
    // The 0 is the clip's length, which makes Duration fall back on the keys.
    AnimationClip loop{"Walk", 0, true, {Curve({{0, {0, 0, 0}}, {1.2f, {1, 0, 0}}})}};
    EXPECT_FLOAT_EQ(loop.Duration(), 1.2f) << "no length: up to the latest key";
    EXPECT_NEAR(loop.WrapTime(0.3f), 0.3f, 1e-6f);
    EXPECT_NEAR(loop.WrapTime(1.5f), 0.3f, 1e-5f);
    EXPECT_NEAR(loop.WrapTime(1.2f), 0.0f, 1e-6f) << "the end is the next start";
    // Ten full rounds of 1.2 s plus 0.3 s. The tolerance is wider because the rounding error of
    // 1.2f grows with the number of rounds.
    EXPECT_NEAR(loop.WrapTime(12.3f), 0.3f, 1e-4f);
    loop.length = 2;
    EXPECT_NEAR(loop.WrapTime(2.5f), 0.5f, 1e-6f) << "an explicit length wins";
    // Copied after the length was set to 2, so 7 s is held at 2 s below.
    AnimationClip once = loop;
    once.loop = false;
    EXPECT_FLOAT_EQ(once.WrapTime(7), 2.0f);
    // The duration is 0 here, and a remainder by zero would give NaN.
    EXPECT_FLOAT_EQ(AnimationClip{}.WrapTime(3), 0.0f) << "an empty clip stays at 0";
}

struct BadClip {
    std::string clip;     // the clip's JSON
    const char* message;  // a part of the error text
};

class BadClips : public ::testing::TestWithParam<BadClip> {};

TEST_P(BadClips, AreLoadErrorsAtTheClipsPlace) {
    Runtime rt(render_test::Options());
    // The clip becomes the only entry of the Animator's clip list, which is why the expected
    // places name clips/0.
    const std::string text = R"({"objects": [{"name": "P", "components": [{"type": "Animator", "fields": {"clips": [)" +
                             GetParam().clip + "]}}]}]}";
    try {
        rt.LoadSceneFromJson(JsonReader::Parse(text, "puppet.json"), "puppet.json");
        // Reached only if loading did not throw. An exception of a type other than FileError is
        // not caught here and fails the test too.
        FAIL() << "loaded a bad clip";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clips, BadClips,
    ::testing::Values(
        BadClip{R"({"curves": [{"path": "Arm", "keys": []}]})",
                "puppet.json: /objects/0/components/0/fields/clips/0/curves/0: curve of \"Arm\" has no keys"},
        BadClip{R"({"curves": [{"path": "Arm", "keys": [{"time": 0.5}, {"time": 0.5}]}]})",
                "curves/0: curve of \"Arm\": key 1 at 0.5 s does not come after the key before it at 0.5 s"},
        BadClip{R"({"curves": [{"path": "Arm", "keys": [{"time": -1}]}]})", "key 0 has a negative time"},
        BadClip{R"({"name": "Wave", "length": 1, "curves": [{"path": "Arm", "keys": [{"time": 0}, {"time": 1.5}]}]})",
                "clips/0: clip \"Wave\": curve of \"Arm\" has a key at 1.5 s, past the clip's length of 1 s"},
        BadClip{R"({"name": "Wave", "length": -2})", "clip \"Wave\" has a negative length"},
        BadClip{R"({"curves": [{"path": "Arm", "property": "Colour", "keys": [{"time": 0}]}]})", "property"},
        BadClip{R"({"curves": [{"path": "Arm", "keys": [{"time": 0, "value": [1, 2]}]}]})", "[x, y, z]"}));

// Loads the puppet and keeps pointers to its parts. The objects belong to the scene in rt, so the
// pointers are good only while that scene is loaded.
class AnimatorClips : public ::testing::Test {
protected:
    AnimatorClips() : rt(render_test::Options()) {
        rt.LoadSceneFromJson(JsonReader::Parse(kRig, "puppet.json"), "puppet.json");
        puppet = GameObject::Find("Puppet");
        animator = puppet->GetComponent<Animator>();
        arm = puppet->transform().Find("Body/Arm");
        body = puppet->transform().Find("Body");
    }
    // The arm's turn about z, in degrees, from where its x axis points.
    float ArmAngle() const {
        // Turning the x axis and taking its direction gives a signed angle without reading Euler
        // angles back from the rotation.
        const Vector3 x = arm->localRotation() * Vector3{1, 0, 0};
        return std::atan2(x.y, x.x) * Mathf::Rad2Deg;
    }
    // Advances the whole runtime in steps of 0.25 s, so four frames are one second. It is not the
    // animator's own Play, which picks a clip by name.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) rt.Step(0.25f);
    }
    // Declared before rt so that it is already capturing while the scene loads, and is destroyed
    // only after the runtime.
    CaptureSink log;
    Runtime rt;
    GameObject* puppet = nullptr;
    Animator* animator = nullptr;
    Transform* arm = nullptr;
    Transform* body = nullptr;
};

TEST_F(AnimatorClips, PlaysTheFirstClipOnTheBonesAndLoops) {
    ASSERT_NE(arm, nullptr);
    EXPECT_NEAR(ArmAngle(), -30, 1e-3f) << "posed at the clip's start when enabled";
    Play(2);
    EXPECT_NEAR(ArmAngle(), 0, 1e-3f) << "halfway from -30 to 30";
    EXPECT_NEAR(body->localPosition().y, 0.5f, 1e-5f);
    // Three frames are 0.75 s: -30 plus three quarters of 60 is 15.
    Play(1);
    EXPECT_NEAR(ArmAngle(), 15, 1e-3f);
    EXPECT_EQ(arm->localPosition(), (Vector3{1, 0, 0})) << "only the curves' properties move";
    // Nine frames in all, 2.25 s. clipTime keeps counting past the length of 2 s; the wrap is
    // applied only when the curves are sampled.
    Play(6);
    EXPECT_NEAR(animator->clipTime(), 2.25f, 1e-5f);
    EXPECT_NEAR(body->localPosition().y, 0.25f, 1e-5f) << "wrapped: 2.25 s plays as 0.25 s";

    ASSERT_EQ(log.entries.size(), 1u) << "one warning for the missing bone, not one per frame";
    EXPECT_NE(log.entries[0].text.find("clip 'Swing' animates 'Body/Tail', which is not under it"), std::string::npos)
        << log.entries[0].text;
}

TEST_F(AnimatorClips, ADisabledAnimatorHoldsItsPoseAndEnablingStartsOver) {
    Play(1);
    animator->SetEnabled(false);
    // One second of runtime that must leave both the clip time and the pose alone.
    Play(4);
    EXPECT_NEAR(animator->clipTime(), 0.25f, 1e-6f) << "no time passes while disabled";
    EXPECT_NEAR(body->localPosition().y, 0.25f, 1e-5f);
    // Enabling restarts the clip and poses the bones at once, so the checks below need no step in
    // between.
    animator->SetEnabled(true);
    EXPECT_EQ(animator->clipTime(), 0.0f);
    EXPECT_NEAR(body->localPosition().y, 0.0f, 1e-6f);
    Play(2);
    EXPECT_NEAR(body->localPosition().y, 0.5f, 1e-5f);

    // The original is 0.5 s into the clip here, while the copy starts at 0. Two frames later the
    // copy is at 0.5 s with its body at 0.5, and the original is at 1 s with its body at the top,
    // 1.
    GameObject* copy = Instantiate(*puppet);
    Play(2);
    EXPECT_NEAR(copy->transform().Find("Body")->localPosition().y, 0.5f, 1e-5f) << "a copy plays on its own bones";
    EXPECT_NEAR(body->localPosition().y, 1.0f, 1e-5f);
}

TEST_F(AnimatorClips, PlaySwitchesClipsAndUnknownNamesKeepTheCurrentOne) {
    animator->Play("Grow");
    Play(1);
    EXPECT_EQ(body->localScale(), (Vector3{1, 1, 1})) << "before the first key the first value holds";
    // Four frames since Play, so 1 s: halfway between the keys at 0.5 s and 1.5 s, where the scale
    // goes from 1 to 3.
    Play(3);
    EXPECT_NEAR(body->localScale().x, 2.0f, 1e-5f);
    // Now at 3 s, well past the last key at 1.5 s, which is also the end of this clip because it
    // sets no length.
    Play(8);
    EXPECT_NEAR(body->localScale().x, 3.0f, 1e-5f) << "a clip that does not loop holds its end";
    // Drops the earlier warning about the missing tail bone, so the count below covers only the
    // unknown clip name.
    log.Clear();
    animator->Play("Dance");
    EXPECT_EQ(animator->currentClip()->name, "Grow");
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_NE(log.entries[0].text.find("there is no clip 'Dance'"), std::string::npos);
}

}  // namespace
