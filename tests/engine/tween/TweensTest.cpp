// Values, timing, loops and the per-target operations of the tween facade.

#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using namespace engine;
using tween_test::TweenFixture;

class TweensTest : public TweenFixture {};

// Values such as 0.1 and 0.7 have no exact binary form, so adding the full difference to the start
// could miss the end by a rounding error. The exact comparisons require the end value itself to be
// written.
TEST_F(TweensTest, EveryValueTypeReachesItsExactEndAndCompletesOnce) {
    int i = 0;
    float f = 0.1f;
    Vector2 v2{0.1f, -0.3f};
    Vector3 v3{0.1f, 0.2f, 0.3f};
    Color c{0.1f, 0.2f, 0.3f, 0.4f};
    const Vector2 v2End{0.7f, 1.9f};
    const Vector3 v3End{-0.7f, 3.3f, 0.9f};
    const Color cEnd{0.9f, 0.7f, 0.3f, 1.0f};
    int done = 0;
    // Shared by all five tweens, so the total shows both a missing completion and a repeated one.
    auto count = [&] { ++done; };
    Tweens::To<int>([&] { return i; }, [&](int x) { i = x; }, 250, 1.0f).OnComplete(count);
    FloatTween(f, 0.7f, 1.0f).OnComplete(count);
    Tweens::To<Vector2>([&] { return v2; }, [&](Vector2 x) { v2 = x; }, v2End, 1.0f).OnComplete(count);
    Tweens::To<Vector3>([&] { return v3; }, [&](Vector3 x) { v3 = x; }, v3End, 1.0f).OnComplete(count);
    Tweens::To<Color>([&] { return c; }, [&](Color x) { c = x; }, cEnd, 1.0f).OnComplete(count);

    // Half the time gives a progress of 1 - 0.5 * 0.5 = 0.75 on the default curve.
    Advance(0.5f);
    // Out-quad by default: three quarters of the way at half time.
    EXPECT_EQ(i, 188);  // 187.5 rounds up
    EXPECT_NEAR(f, 0.1f + 0.6f * 0.75f, 1e-6f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Tweens::PlayingCount(), 5);

    Advance(0.5f);
    EXPECT_EQ(i, 250);
    EXPECT_EQ(f, 0.7f);
    EXPECT_EQ(v2, v2End);
    EXPECT_EQ(v3, v3End);
    EXPECT_EQ(c, cEnd);
    EXPECT_EQ(done, 5);
    Advance(1.0f);
    EXPECT_EQ(done, 5) << "completion is called once";
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Near two billion, floats lie 128 apart, and 2,000,000,123 would come out as 2,000,000,128.
// Integers must therefore not pass through float on their way.
TEST_F(TweensTest, LargeIntegersCountUpExactly) {
    int coins = 2'000'000'000;
    Tweens::To<int>([&] { return coins; }, [&](int x) { coins = x; }, 2'000'000'123, 1.0f);
    Advance(1.0f);
    EXPECT_EQ(coins, 2'000'000'123);
}

// The delay ends at 0.5 s, when the start is read as 6. Half a second later the value is midway
// between 6 and 10, which is 8, and the end comes at 1.5 s.
TEST_F(TweensTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
    float v = 0;
    int done = 0;
    Tween t = FloatTween(v, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++done; });
    Advance(0.25f);
    v = 6;  // changed during the delay: the tween runs from here
    Advance(0.25f);
    EXPECT_EQ(v, 6.0f);
    EXPECT_TRUE(t.IsPlaying()) << "a tween waiting out its delay counts as playing";
    Advance(0.5f);
    EXPECT_FLOAT_EQ(v, 8.0f);
    // Stops one frame short of the end, so the next frame alone must bring both the final value
    // and the completion.
    Advance(0.375f);
    EXPECT_EQ(done, 0);
    Advance(0.125f);
    EXPECT_EQ(v, 10.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.IsActive());
}

// A zero duration must not be divided by. The tween still waits for a frame, which leaves time to
// attach the callback after it is created.
TEST_F(TweensTest, ZeroDurationCompletesOnTheFirstUpdate) {
    float v = 1;
    int done = 0;
    FloatTween(v, 5.0f, 0.0f).OnComplete([&] { ++done; });
    EXPECT_EQ(done, 0) << "nothing happens before the frame";
    runtime_.Step(kDt);
    EXPECT_EQ(v, 5.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweensTest, GameTimeTweensFollowTheTimeScaleUnscaledOnesDoNot) {
    float scaled = 0, unscaled = 0;
    FloatTween(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on unscaled time.
    FloatTween(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.5f);
    // One second of frames is half a second of game time at scale 0.5, so the scaled tween is
    // halfway while the other has finished.
    Advance(1.0f);
    EXPECT_FLOAT_EQ(scaled, 0.5f);
    EXPECT_EQ(unscaled, 1.0f);
    Time::SetTimeScale(0.0f);
    Advance(1.0f);
    EXPECT_FLOAT_EQ(scaled, 0.5f) << "a paused game pauses game-time tweens";
    // The scale is set through a static call, so it is put back to normal rather than left at
    // zero.
    Time::SetTimeScale(1.0f);
}

TEST_F(TweensTest, LoopsRestartOrYoyoAndCompleteOnceAtTheEnd) {
    struct Case {
        LoopType type;
        int loops;
        float atOneAndAHalf;  // value at 1.5 s of 1 s loops, linear 0 -> 1
        float atEnd;
    };
    // At 1.5 s each case is half a second into its second lap: Restart is climbing again from 0
    // and Yoyo is coming back down, and both pass 0.5. An even number of yoyo laps ends at the
    // start value, an odd number at the end value.
    for (const Case c : {Case{LoopType::Restart, 3, 0.5f, 1.0f}, Case{LoopType::Yoyo, 2, 0.5f, 0.0f},
                         Case{LoopType::Yoyo, 3, 0.5f, 1.0f}}) {
        float v = 0;
        int done = 0;
        Tween t = FloatTween(v, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++done; });
        Advance(1.5f);
        EXPECT_FLOAT_EQ(v, c.atOneAndAHalf);
        EXPECT_EQ(t.CompletedLoops(), 1);
        // The rest of the run: 1.5 s for three loops, 0.5 s for two.
        Advance(static_cast<float>(c.loops) - 1.5f);
        EXPECT_EQ(v, c.atEnd) << c.loops << " loops";
        EXPECT_EQ(done, 1);
        Advance(1.0f);
        EXPECT_EQ(done, 1);
    }
}

// A loop count of -1 means no end. Ten seconds hold twenty laps of 0.5 s, each counted, yet none
// of them triggers the completion.
TEST_F(TweensTest, EndlessLoopsNeverComplete) {
    float v = 0;
    int done = 0;
    Tween t = FloatTween(v, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++done; });
    Advance(10.0f);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(t.CompletedLoops(), 20);
    EXPECT_EQ(done, 0);
}

TEST_F(TweensTest, RelativeEndCountsFromTheStart) {
    GameObject* go = GameObject::Create("Panel");
    go->transform().SetPosition({1, 2, 0});
    // The end is an offset here: (1, 2) plus (3, 0) gives (4, 2). SetRelative comes after the
    // tween is created but before its first frame, when the start is read.
    Tweens::Move(go->transform(), {3, 0, 0}, 0.5f).SetRelative();
    Advance(0.5f);
    EXPECT_EQ(go->transform().position(), Vector3(4, 2, 0));
}

// The parent at x = 10 separates local from world values: a local end of (1, 1) is (11, 1) in the
// world.
TEST_F(TweensTest, TransformShortcutsAnimateTheirOwnPart) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    GameObject* go = GameObject::Create("Coin");
    go->transform().SetParent(&parent->transform(), false);
    Transform& t = go->transform();
    Tweens::MoveLocal(t, {1, 1, 0}, 0.5f);
    Tweens::Scale(t, 2.0f, 0.5f);
    Advance(0.5f);
    EXPECT_EQ(t.localPosition(), Vector3(1, 1, 0));
    EXPECT_EQ(t.position(), Vector3(11, 1, 0));
    EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));

    // MoveY and Rotate run together on one transform. Each writes only its own part, so neither
    // undoes the other.
    Tweens::MoveY(t, -4.0f, 0.5f);
    Tweens::Rotate(t, {0, 0, 350}, 0.5f).SetEase(Ease::Linear);
    Advance(0.25f);
    // 0 -> 350 degrees takes the short way: through -5 at half time.
    EXPECT_NEAR(t.eulerAngles().z, 355.0f, 1e-3f);
    Advance(0.25f);
    EXPECT_EQ(t.position().x, 11.0f) << "MoveY keeps x";
    EXPECT_EQ(t.position().y, -4.0f);
}

// Both moves are at x = 4 after one second: one had half a second of delay and is half through its
// second, the other is half through its two.
TEST_F(TweensTest, RestartTargetReplaysFromTheBeginningDelayIncluded) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    int doneA = 0;
    Tweens::Move(a->transform(), {8, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++doneA; });
    Tweens::Move(b->transform(), {8, 0, 0}, 2.0f).SetEase(Ease::Linear);
    Advance(1.0f);
    EXPECT_FLOAT_EQ(a->transform().position().x, 4.0f);

    // Restarting by target returns how many tweens it found. The value jumps back at once, and the
    // replay again needs 0.5 s of delay and 1 s of movement.
    EXPECT_EQ(Tweens::Restart(&a->transform()), 1);
    EXPECT_EQ(a->transform().position().x, 0.0f) << "back at the start value at once";
    Advance(0.5f);
    EXPECT_EQ(a->transform().position().x, 0.0f) << "the delay runs again";
    EXPECT_FLOAT_EQ(b->transform().position().x, 6.0f) << "other targets' tweens are untouched";
    Advance(0.5f);
    EXPECT_FLOAT_EQ(a->transform().position().x, 4.0f);
    Advance(0.5f);
    EXPECT_EQ(a->transform().position().x, 8.0f);
    // Only the replay counts, because the first run was cut off halfway.
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(Tweens::Restart(&a->transform()), 0) << "an auto-killed tween is gone";
}

// Kill with completion writes the end values and calls the callbacks before it returns the number
// of tweens it ended; without it the object stays where it is and no callback runs.
TEST_F(TweensTest, KillByTargetEndsWithOrWithoutCompletion) {
    GameObject* go = GameObject::Create("Coin");
    int done = 0;
    Tweens::Move(go->transform(), {5, 0, 0}, 1.0f).OnComplete([&] { ++done; });
    Tweens::Scale(go->transform(), 3.0f, 1.0f).OnComplete([&] { ++done; });
    Advance(0.25f);
    EXPECT_TRUE(Tweens::IsTweening(&go->transform()));
    EXPECT_EQ(Tweens::Kill(&go->transform(), true), 2);
    EXPECT_EQ(go->transform().position(), Vector3(5, 0, 0));
    EXPECT_EQ(go->transform().localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(Tweens::IsTweening(&go->transform()));

    Tweens::Move(go->transform(), {0, 0, 0}, 1.0f).OnComplete([&] { ++done; });
    Advance(0.25f);
    EXPECT_EQ(Tweens::Kill(&go->transform()), 1);
    const Vector3 stopped = go->transform().position();
    // Longer than the 0.75 s the killed move had left, so a tween that lived on would show in the
    // position or in the count.
    Advance(1.0f);
    EXPECT_EQ(go->transform().position(), stopped);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

// The target is matched by its address, so the component and the object that carries it are
// different keys. Code that wants to kill or restart such a tween has to pass the component.
TEST_F(TweensTest, FieldTweensAnyObjectsFieldFiledUnderIt) {
    struct Lens : Behaviour {
        float orthographicSize = 5;
    };
    GameObject* cam = GameObject::Create("Camera");
    Lens* lens = cam->AddComponent<Lens>();
    int done = 0;
    Tweens::Field(*lens, &Lens::orthographicSize, 8.0f, 0.5f).OnComplete([&] { ++done; });
    EXPECT_TRUE(Tweens::IsTweening(lens));
    EXPECT_FALSE(Tweens::IsTweening(cam)) << "filed under the component, not its object";
    Advance(0.5f);
    EXPECT_EQ(lens->orthographicSize, 8.0f);
    EXPECT_EQ(done, 1);
}

// A paused tween remains active but is not counted as playing. The second spent paused adds
// nothing: 0.25 s before it and 0.75 s after it make up the full duration.
TEST_F(TweensTest, PauseStopsTimeAndPlayResumes) {
    float v = 0;
    Tween t = FloatTween(v, 1.0f, 1.0f).SetEase(Ease::Linear);
    Advance(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(Tweens::PlayingCount(), 0);
    Advance(1.0f);
    EXPECT_FLOAT_EQ(v, 0.25f);
    t.Play();
    Advance(0.75f);
    EXPECT_EQ(v, 1.0f);
}

// After the end the tween counts as complete and active at the same time, and it stays in the list
// until something kills it.
TEST_F(TweensTest, WithoutAutoKillATweenStaysAtItsEndAndCanBeRestarted) {
    float v = 0;
    int done = 0;
    Tween t = FloatTween(v, 1.0f, 0.5f).SetAutoKill(false).OnComplete([&] { ++done; });
    Advance(1.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    // Writes the start value at once and clears the way for a second completion, so the callback
    // runs once per playthrough.
    t.Restart();
    EXPECT_EQ(v, 0.0f);
    Advance(0.5f);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(done, 2);
}

}  // namespace
