// The position shake: its path (reversals, fade-out, leg timing), its bounds
// on a live transform, and that it ends where it began.

#include "engine/tween/ShakeTween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using namespace engine;
using tween_test::TweenFixture;

class ShakeTweenTest : public TweenFixture {};

// Starts the shake without stepping a frame, so that its planned legs can be read directly. The
// setter drops every value, and the getter holds its own copy of the start, so the returned shake
// does not depend on this call's arguments.
ShakeTween Planned(float duration, ShakeOptions o, Vector3 start = {0, 0, 0}) {
    ShakeTween shake([start] { return start; }, [](Vector3) {}, duration, o);
    shake.Start(false);
    return shake;
}

// In degrees. Neither vector may be zero, as normalizing would divide by zero; callers therefore
// leave out the last offset. The clamp keeps a dot product that rounding pushed just past 1 from
// turning acos into NaN.
float AngleBetween(const Vector3& a, const Vector3& b) {
    const float c = glm::dot(glm::normalize(a), glm::normalize(b));
    return std::acos(std::clamp(c, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

TEST_F(ShakeTweenTest, EachLegTurnsBackWithinTheRandomnessAndFadesLinearly) {
    ShakeOptions o;
    o.strength = Vector3(0.25f);
    o.vibrato = 10;
    o.randomness = 30;
    const ShakeTween shake = Planned(0.5f, o);
    const auto& offsets = shake.offsets();
    ASSERT_EQ(offsets.size(), 5u) << "vibrato 10 over 0.5 s: five legs";
    EXPECT_EQ(offsets.back(), Vector3(0, 0, 0)) << "the last leg returns to the start";
    for (size_t i = 0; i + 1 < offsets.size(); ++i) {
        // The length drops by a fifth of the strength per leg: 0.25, 0.2, 0.15, 0.1, and then the
        // zero offset that ends the shake.
        EXPECT_NEAR(glm::length(offsets[i]), 0.25f * (1.0f - static_cast<float>(i) / 5.0f), 1e-5f) << "leg " << i;
        EXPECT_EQ(offsets[i].z, 0.0f) << "a uniform shake stays in the plane";
        if (i > 0) {
            // Measured against the reverse of the previous offset, so 0 degrees means straight
            // back through the start and 30 is the widest turn the randomness allows.
            EXPECT_LE(AngleBetween(offsets[i], -offsets[i - 1]), 30.0f + 1e-3f) << "leg " << i;
        }
    }
    // Fade-out: every leg lasts longer than the one before, the last ends at 1.
    const auto& ends = shake.legEnds();
    EXPECT_EQ(ends.back(), 1.0f);
    // The ends are fractions of the whole duration, so a leg's length is the difference of two
    // neighbours; the first leg begins at 0 and its length is ends[0] itself.
    for (size_t i = 1; i < ends.size(); ++i)
        EXPECT_GT(ends[i] - ends[i - 1], i == 1 ? ends[0] : ends[i - 1] - ends[i - 2]);
}

TEST_F(ShakeTweenTest, NoRandomnessReversesExactlyAndNoFadeKeepsTheStrength) {
    ShakeOptions o;
    o.strength = Vector3(2.0f);
    o.randomness = 0;
    o.fadeOut = false;
    const ShakeTween shake = Planned(0.4f, o);
    const auto& offsets = shake.offsets();
    ASSERT_EQ(offsets.size(), 4u);
    for (size_t i = 0; i + 1 < offsets.size(); ++i) EXPECT_NEAR(glm::length(offsets[i]), 2.0f, 1e-5f);
    // Equal lengths in opposite directions cancel out, so the sum tests both at once.
    EXPECT_NEAR(glm::length(offsets[0] + offsets[1]), 0.0f, 1e-5f);
    EXPECT_NEAR(shake.legEnds()[1], 0.5f, 1e-6f) << "legs of equal length";
}

// Ten legs a second over 0.05 s would be half a leg. Two is the least that can work: one leg out
// and one back to the start.
TEST_F(ShakeTweenTest, ShortShakesStillMakeTwoLegs) {
    ShakeOptions o;
    o.vibrato = 10;
    EXPECT_EQ(Planned(0.05f, o).offsets().size(), 2u);
    o.vibrato = -3;  // nonsense from data: still a shake that returns
    EXPECT_EQ(Planned(1.0f, o).offsets().size(), 2u);
}

TEST_F(ShakeTweenTest, TheSameSeedShakesTheSameWay) {
    ShakeOptions o;
    Random::InitState(42);
    const auto first = Planned(1.0f, o).offsets();
    // The directions are drawn from the shared random generator, which the first plan has moved
    // on, so it must be seeded again before the second.
    Random::InitState(42);
    EXPECT_EQ(Planned(1.0f, o).offsets(), first);
}

TEST_F(ShakeTweenTest, ATransformShakesWithinItsStrengthAndEndsWhereItBegan) {
    GameObject* cam = GameObject::Create("Camera");
    Transform& t = cam->transform();
    const Vector3 home{2, 3, -10};
    t.SetPosition(home);
    int done = 0;
    Tweens::ShakePosition(t, 0.5f, 0.25f, 10, 90, false, true).OnComplete([&] { ++done; });
    float farthest = 0;
    // The shake lasts four frames of 1/8 s. These three fall inside it and are held to the
    // strength; the fourth step, after the loop, must land on the start.
    for (int frame = 0; frame < 3; ++frame) {
        runtime_.Step(kDt);
        const Vector3 off = t.position() - home;
        farthest = std::max(farthest, glm::length(off));
        EXPECT_LE(glm::length(off), 0.25f + 1e-5f);
        EXPECT_EQ(off.z, 0.0f);
    }
    EXPECT_GT(farthest, 0.01f) << "it did shake";
    runtime_.Step(kDt);
    EXPECT_EQ(t.position(), home) << "exactly back at the start";
    EXPECT_EQ(done, 1);
}

TEST_F(ShakeTweenTest, APerAxisStrengthBoundsEachAxisAndSnappingRounds) {
    GameObject* go = GameObject::Create("Crate");
    Transform& t = go->transform();
    t.SetPosition({1, 1, 0});
    Tweens::ShakePosition(t, 1.0f, Vector3(0.5f, 0.1f, 0.0f), 20, 90, false, false);
    for (int frame = 0; frame < 7; ++frame) {
        // Twenty legs in one second average 0.05 s each, so the usual frame of 1/8 s would jump
        // over whole legs. Frames of 1/60 s also sample the way between leg ends.
        runtime_.Run(1, 1.0f / 60.0f);
        const Vector3 off = t.position() - Vector3(1, 1, 0);
        EXPECT_LE(std::abs(off.x), 0.5f + 1e-5f);
        EXPECT_LE(std::abs(off.y), 0.1f + 1e-5f);
        EXPECT_EQ(off.z, 0.0f);
    }
    // The first shake has run only 7/60 of its second and would go on writing the position during
    // the next part.
    Tweens::Kill(&t);

    t.SetPosition({10, 10, 0});
    // A strength of 3 leaves room for moves of whole units. The start is on whole numbers too, so
    // the position must be whole in every frame.
    Tweens::ShakePosition(t, 1.0f, 3.0f, 10, 90, true, true);
    for (int frame = 0; frame < 8; ++frame) {
        runtime_.Step(kDt);
        const Vector3 p = t.position();
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
    }
    EXPECT_EQ(t.position(), Vector3(10, 10, 0));
}

TEST_F(ShakeTweenTest, RestartingAShakeReplaysItFromTheSamePlace) {
    GameObject* go = GameObject::Create("Camera");
    Transform& t = go->transform();
    // Without auto-kill off, the tween would be gone after its second and Restart would have
    // nothing to replay.
    Tween shake = Tweens::ShakePosition(t, 1.0f, 1.0f).SetAutoKill(false);
    Advance(0.5f);
    const Vector3 mid = t.position();
    Advance(0.5f);
    EXPECT_EQ(t.position(), Vector3(0, 0, 0));
    t.SetPosition({7, 7, 0});  // moved after the shake: a replay still shakes around the first start
    shake.Restart();
    EXPECT_EQ(t.position(), Vector3(0, 0, 0));
    Advance(0.5f);
    // An exact match shows that the replay uses the legs of the first run and draws no new random
    // ones.
    EXPECT_EQ(t.position(), mid);
}

}  // namespace
