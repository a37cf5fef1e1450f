// Tween lifetime: bindings, scene loads, stale handles and callbacks that
// change the tween list while it is being walked.

#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using namespace engine;
using tween_test::TweenFixture;

class TweenSystemTest : public TweenFixture {};

// Loading this again builds new objects with the same names. Pointers and references from before
// the load are then dead, so the tests call Find again.
const nlohmann::json kScene = nlohmann::json::parse(R"({
  "objects": [ {"name": "Coin", "position": [1, 1]}, {"name": "Label"} ]
})");

// Covers three ties to an object: a transform that is the target, a component whose field is
// tweened, and an explicit link for a tween of a plain variable. None of the three may report
// completion when its object goes.
TEST_F(TweenSystemTest, ATweenBoundToAnObjectDiesWithItWithoutCompletion) {
    struct Lens : Behaviour {
        float size = 5;
    };
    GameObject* coin = GameObject::Create("Coin");
    GameObject* cam = GameObject::Create("Camera");
    GameObject* anchor = GameObject::Create("Anchor");
    Lens* lens = cam->AddComponent<Lens>();
    float free = 0;
    int done = 0;
    Tween move = Tweens::Move(coin->transform(), {5, 5, 0}, 1.0f).OnComplete([&] { ++done; });
    Tweens::Field(*lens, &Lens::size, 1.0f, 1.0f).OnComplete([&] { ++done; });
    Tween linked = FloatTween(free, 1.0f, 1.0f).SetLink(anchor).OnComplete([&] { ++done; });
    Advance(0.25f);

    Destroy(coin);          // at the end of the frame
    DestroyImmediate(cam);  // at once: the tween must never write to it again
    DestroyImmediate(anchor);
    EXPECT_FALSE(linked.IsActive()) << "a dead link ends the tween at once";
    // Carries out the deferred destruction of the coin; until then its tween may still be active.
    runtime_.Step(kDt);
    EXPECT_FALSE(move.IsActive());
    // Runs well past the one-second durations, so a completion that was merely late would be
    // counted.
    Advance(1.0f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // The linked tween was cut off after a quarter of its time, so its variable never reached the
    // end.
    EXPECT_LT(free, 1.0f);
}

TEST_F(TweenSystemTest, AnUnboundTweenRunsToItsEndAcrossASceneReload) {
    runtime_.LoadSceneFromJson(kScene, "level");
    Transform& coin = GameObject::Find("Coin")->transform();
    int coins = 100;
    int rewardDone = 0, coinDone = 0;
    // It reads and writes only a local variable, so nothing in the scene owns it and a reload
    // halfway leaves it running.
    Tweens::To<int>([&] { return coins; }, [&](int v) { coins = v; }, 150, 1.0f).OnComplete([&] { ++rewardDone; });
    Tweens::Move(coin, {4, 4, 0}, 1.0f).OnComplete([&] { ++coinDone; });
    Advance(0.5f);

    // From here the coin reference points at a destroyed object and must not be used.
    runtime_.LoadSceneFromJson(kScene, "level");
    EXPECT_EQ(Tweens::ActiveCount(), 1) << "the scene object's tween went with the scene";
    EXPECT_EQ(GameObject::Find("Coin")->transform().position(), Vector3(1, 1, 0)) << "the fresh coin is untouched";
    Advance(0.5f);
    EXPECT_EQ(coins, 150);
    EXPECT_EQ(rewardDone, 1);
    EXPECT_EQ(coinDone, 0);
    EXPECT_EQ(GameObject::Find("Coin")->transform().position(), Vector3(1, 1, 0));
}

TEST_F(TweenSystemTest, ACompletionMayLoadTheNextSceneWhileTheListIsWalked) {
    runtime_.LoadSceneFromJson(kScene, "level");
    int loads = 0, later = 0;
    // Its getter and setter do nothing useful; the tween serves as a timer that fires at 0.5 s.
    // The label's move ends in the same frame but comes later in the list, so it is still waiting
    // its turn when the load destroys it.
    Tweens::To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 0.5f).OnComplete([&] {
        ++loads;
        runtime_.LoadSceneFromJson(kScene, "level");
    });
    // Filed after the loader, on an object the load destroys.
    Tweens::Move(GameObject::Find("Label")->transform(), {1, 0, 0}, 0.5f).OnComplete([&] { ++later; });
    Advance(1.0f);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(later, 0) << "the label was destroyed before its turn came";
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// A handle must tell its own tween from a later one that took over the slot. If it went by slot
// alone, the calls through the dead handle would kill, delay or pause the second tween.
TEST_F(TweenSystemTest, AStaleHandleNeverReachesALaterTweenInTheSameSlot) {
    float a = 0, b = 0;
    Tween first = FloatTween(a, 1.0f, 0.125f);
    runtime_.Step(kDt);  // completes and frees its slot
    ASSERT_FALSE(first.IsActive());
    Tween second = FloatTween(b, 1.0f, 1.0f);
    first.Kill();
    first.SetDelay(5.0f).Pause();
    EXPECT_TRUE(second.IsActive());
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_FALSE(first == second);
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenSystemTest, HandlesFromAnEarlierRuntimeAreDeadInTheNextOne) {
    float v = 0;
    Tween kept;
    {
        // A second runtime lives only inside this block. Each runtime has been given one tween by
        // the time of the last check, so a handle that knew only a slot could match the wrong one.
        Runtime other(Options());
        kept = FloatTween(v, 1.0f, 1.0f);
        EXPECT_TRUE(kept.IsActive());
    }
    FloatTween(v, 2.0f, 1.0f);
    EXPECT_FALSE(kept.IsActive());
}

TEST_F(TweenSystemTest, CompletionsMayKillAndStartTweensOfTheSameTarget) {
    GameObject* go = GameObject::Create("Panel");
    Transform& t = go->transform();
    int firstDone = 0, rivalDone = 0, nextDone = 0;
    // Declared before the first tween because the callback assigns to it by reference.
    Tween next;
    Tween first = Tweens::Move(t, {1, 0, 0}, 0.25f).OnComplete([&] {
        ++firstDone;
        // Without this the scale would run on and count as done at 1 s; the checks at the end,
        // after 1.5 s, show that it did not. The handle of the finished move goes dead here as
        // well.
        Tweens::Kill(&t);  // the rival, and this finished tween itself
        next = Tweens::Move(t, {1, 5, 0}, 0.25f).OnComplete([&] { ++nextDone; });
    });
    Tweens::Scale(t, 4.0f, 1.0f).OnComplete([&] { ++rivalDone; });
    Advance(0.25f);
    EXPECT_EQ(firstDone, 1);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(next.IsActive());
    EXPECT_EQ(t.position(), Vector3(1, 0, 0)) << "a tween started in a callback waits for the next frame";
    // The new move starts from (1, 0) with its full 0.25 s still ahead, so it ends in exactly this
    // span.
    Advance(0.25f);
    EXPECT_EQ(t.position(), Vector3(1, 5, 0));
    Advance(1.0f);
    EXPECT_EQ(nextDone, 1);
    EXPECT_EQ(rivalDone, 0);
    EXPECT_LT(t.localScale().x, 4.0f);
}

TEST_F(TweenSystemTest, ACompletionThatRestartsOrCompletesItsOwnTweenIsSafe) {
    float v = 0;
    int laps = 0;
    // Created empty first, so that the callback can hold a reference to the handle it is about to
    // be assigned to.
    Tween self;
    self = FloatTween(v, 1.0f, 0.25f).OnComplete([&] {
        // Laps 1 and 2 restart the tween and lap 3 kills it. Asking for completion at that point
        // would call this callback again if the tween did not already count as complete.
        if (++laps < 3) self.Restart();
        else self.Kill(true);  // already complete: no second call
    });
    Advance(2.0f);
    EXPECT_EQ(laps, 3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(v, 1.0f);
}

// A plain test without the fixture, because the fixture would bring a runtime. The log capture and
// the muting of stderr are therefore done by hand.
TEST(TweensWithoutRuntime, NothingStartsAndTheErrorIsLogged) {
    ASSERT_FALSE(Runtime::HasCurrent());
    CaptureSink log;
    Debug::SetStderrEnabled(false);
    float v = 0;
    // The call still returns a handle, an inactive one, so the chained SetEase and the later Kill
    // with completion do nothing and the variable keeps its value.
    Tween t = Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetEase(Ease::InBack);
    t.Kill(true);
    Debug::SetStderrEnabled(true);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(v, 0.0f);
    EXPECT_TRUE(log.Contains("Tweens: no engine is running; the tween was not started"));
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

}  // namespace
