// The characters: the girl knocked down by the car, the line or an obstacle
// during the drive (and her moods), the stick man held until the drive and
// lost at once when an obstacle hits him, and the heart-popping girl.

#include <gtest/gtest.h>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "src/props/Girl.h"
#include "src/props/GirlCH.h"
#include "src/props/Obstacles.h"
#include "tests/game/props/PropsTestSupport.h"

using namespace engine;
using props_test::GameWorld;

namespace {

// The tests share two readers: Mood() folds the girl's three animator bools into one string, and
// ExpectKnockedDown() holds the full picture of a knock-down, whatever caused it.
class Characters : public props_test::PropsTest {
protected:
    GirlCH& girl() { return *Named("GirlCH")->GetComponent<GirlCH>(); }
    // The bools that are set, as "H", "S", "K" in that order.
    std::string Mood() {
        // One comparison then checks all three bools at once: "K" means KO is set and the other
        // two are clear, "" means none is set, and Happy left on beside KO would read "HK".
        const Animator& anim = *girl().anim;
        return std::string(anim.GetBool("Happy") ? "H" : "") + (anim.GetBool("Sad") ? "S" : "") +
               (anim.GetBool("KO") ? "K" : "");
    }
    // Call it only after StartDrive(), which clears the log: Vibrations() counts log entries, so
    // the pulse of drawing the line would otherwise be counted here.
    void ExpectKnockedDown() {
        EXPECT_TRUE(girl().called);
        EXPECT_EQ(Mood(), "K");
        EXPECT_FALSE(girl().F->enabled()) << "the standing shape goes";
        EXPECT_TRUE(girl().S->enabled()) << "the lying shape comes";
        EXPECT_TRUE(Frozen());
        EXPECT_EQ(car().movementSpeed, 0.0f);
        EXPECT_TRUE(ModelShown()) << "a knock-down hides nothing";
        EXPECT_TRUE(Explosions().empty());
        EXPECT_EQ(Vibrations(), 0);
        EXPECT_EQ(Starts("CarCrash") + Starts("Explosion"), 0);
    }
};

}  // namespace

TEST_F(Characters, TheCarHittingTheGirlBeforeTheDriveDoesNothing) {
    Setup("GirlCH");
    world.Frames(1);
    EXPECT_EQ(Mood(), "") << "all bools cleared before the first frame";
    // Starts the car by hand without drawing a line, so the drive phase has not begun.
    car().AMEnable();
    world.Seconds(2.0f);
    EXPECT_FALSE(girl().called) << "gate: the drive phase";
    EXPECT_TRUE(girl().F->enabled());
}

TEST_F(Characters, TheCarHittingTheGirlInTheDriveKnocksHerDownAndLosesTwoSecondsLater) {
    Setup("GirlCH");
    PlaceCar(-1.2f);
    StartDrive();
    ASSERT_TRUE(RunUntil([&] { return girl().called; }, 2.0f));
    ExpectKnockedDown();
    // RunUntil() returns right after the frame that set `called`, so this stops one frame short of
    // 2 s. The two frames after it reach one frame past 2 s, which leaves room for rounding in the
    // timer.
    world.Seconds(2.0f - GameWorld::kDt);
    EXPECT_FALSE(Lost());
    world.Frames(2);
    EXPECT_TRUE(Lost());
}

TEST_F(Characters, AFallingObstacleKnocksTheGirlDown) {
    Setup("GirlCH");
    // The parked car cannot reach her, so only the boulder can set `called`. The speed check in
    // ExpectKnockedDown() is met from the start here; Frozen() is what shows the car was stopped.
    car().movementSpeed = 0.0f;
    StartDrive();
    // Switched on after the line is finished, because it starts to fall at once and must hit her
    // while the drive gate is open.
    Setup("Boulder");
    ASSERT_TRUE(RunUntil([&] { return girl().called; }, 2.0f)) << "an obstacle counts";
    ExpectKnockedDown();
    world.Seconds(1.0f);
    EXPECT_EQ(Named("Boulder")->GetComponent<Obstacles>()->called, false) << "the boulder itself only counts the car";
}

TEST_F(Characters, TheGirlIsHappyAtTheWinAndSadWhenTheCarIsBlownUp) {
    Setup("GirlCH");
    world.Frames(1);
    game().LevelWon = true;
    world.Frames(1);
    EXPECT_EQ(Mood(), "H");
    game().LevelWon = false;
    game().playerModel->SetActive(false);
    world.Frames(1);
    EXPECT_EQ(Mood(), "H") << "sad only while in game";
    // Nothing but the in-game flag changes here, so the step from "H" to "S" shows both the gate
    // and that Happy is cleared when Sad is set.
    game().SetInGameOn();
    world.Frames(1);
    EXPECT_EQ(Mood(), "S");
}

TEST_F(Characters, TheStickManWaitsForTheDriveAndAnObstacleHittingHimLosesAtOnce) {
    GameObject& man = Setup("StickMan");
    Setup("Spike");
    car().movementSpeed = 0.0f;
    world.Seconds(1.0f);
    EXPECT_FLOAT_EQ(man.transform().position().y, 2.0f) << "held static before the drive";
    game().SetInGameOn();
    world.Seconds(0.5f);
    EXPECT_FLOAT_EQ(man.transform().position().y, 2.0f) << "in game is not enough: the line must be finished";

    StartDrive();
    auto& body = *man.GetComponent<Rigidbody2D>();
    float fall = 0.0f;  // his speed in the frame before the loss
    ASSERT_TRUE(RunUntil(
        [&] {
            // The condition is checked before each frame, so `fall` keeps the speed from the last
            // frame in which the level was not yet lost. Had the loss come some time after the
            // hit, it would hold his speed at rest on the spike, and the check for less than -3
            // would fail.
            if (!Lost()) fall = body.velocity().y;
            return Lost();
        },
        2.0f))
        << "he falls onto the spike";
    EXPECT_LT(fall, -3.0f) << "lost in the very step he hits it, with no delay";
    EXPECT_LT(man.transform().position().y, 1.0f);
    EXPECT_TRUE(Frozen());
    EXPECT_TRUE(ModelShown());
    EXPECT_TRUE(Explosions().empty());
}

TEST_F(Characters, TheCarHittingTheStickManLosesNothing) {
    // Moved from his height of 2 down to the car's level before any frame runs, so he stands in
    // its way.
    Setup("StickMan").transform().SetPosition({0.0f, 0.0f, 0.0f});
    StartDrive();
    world.Seconds(2.0f);
    EXPECT_FALSE(Lost()) << "only obstacles count";
    EXPECT_FALSE(Frozen());
}

TEST_F(Characters, TheHeartsRestartInEveryFrameFromFiveSecondsOn) {
    GameObject& girl = Setup("Girl");
    auto& hearts = *girl.transform().Find("Hearts")->gameObject().GetComponent<ParticleSystem>();
    // The tween serves as a probe: it makes startSize grow steadily, so a restart shows as the
    // size dropping back to where it began.
    Tweens::Field(hearts, &ParticleSystem::startSize, 3.0f, 10.0f);  // a tween filed under the particles
    world.Seconds(4.5f);
    EXPECT_GT(hearts.startSize, 2.0f) << "runs freely for the first 5 s";
    EXPECT_FALSE(hearts.isEmitting()) << "no hearts before her timer runs out";
    world.Seconds(1.0f);
    EXPECT_LT(hearts.startSize, 1.05f) << "restarted from its start value in every frame";
    EXPECT_TRUE(hearts.isEmitting()) << "the hearts follow her timer";
    // A single restart at 5 s would let the size grow again during this second; staying below 1.05
    // shows that the restart is repeated.
    world.Seconds(1.0f);
    EXPECT_LT(hearts.startSize, 1.05f);
}
