// The loss hazards' wreck pattern, member by member: which contacts count,
// the gates, sound, vibration, camera shake, where the explosion appears,
// the hidden model and frozen car, the delayed loss, firing once, and
// effects without a loss after the win.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "src/props/Obstacles.h"
#include "src/props/TNT.h"
#include "src/props/TNTTrigger.h"
#include "tests/game/props/PropsTestSupport.h"

using namespace engine;
using props_test::GameWorld;

namespace {

class Hazards : public props_test::PropsTest {
protected:
    // Runs the car until a hazard hides its model; false if none does.
    bool DriveUntilWrecked(float limit = 4.0f) {
        return RunUntil([&] { return !ModelShown(); }, limit);
    }
    // From the frame of the wreck: not lost one frame before `delay`, lost just after.
    void ExpectLossAfter(float delay) {
        world.Seconds(delay - GameWorld::kDt);
        EXPECT_FALSE(Lost()) << "the loss waits " << delay << " s";
        world.Frames(2);
        EXPECT_TRUE(Lost()) << "lost " << delay << " s after the wreck";
    }
    static void ExpectAt(const GameObject& go, Vector2 where, float tolerance = 1e-4f) {
        EXPECT_NEAR(go.transform().position().x, where.x, tolerance) << go.name;
        EXPECT_NEAR(go.transform().position().y, where.y, tolerance) << go.name;
    }
};

struct ObstacleCase {
    const char* setup;
    bool solid;
};

void PrintTo(const ObstacleCase& c, std::ostream* os) { *os << c.setup; }

class ObstacleKinds : public Hazards, public ::testing::WithParamInterface<ObstacleCase> {};

}  // namespace

TEST_P(ObstacleKinds, CrashAtTheParentWithoutAGateAndLoseTwoSecondsLater) {
    const ObstacleCase& c = GetParam();
    const GameObject& obstacle = Setup(c.setup);
    // No line: the car is started by hand while the drawer is still enabled.
    car().AMEnable();
    ASSERT_TRUE(DriveUntilWrecked()) << "the obstacle has no gate";
    ASSERT_TRUE(drawer().enabled());

    EXPECT_TRUE(Starts("CarCrash") == 1);
    EXPECT_EQ(Vibrations(), c.solid ? 0 : 1) << "only the trigger kind vibrates";
    ASSERT_EQ(Explosions().size(), 1u);
    ExpectAt(*Explosions()[0], {obstacle.transform().position().x, obstacle.transform().position().y});
    EXPECT_EQ(Frozen(), c.solid) << "a solid crash freezes the car, a trigger one does not";
    EXPECT_FALSE(Tweens::IsTweening(&game().playerCamera->transform())) << "no shake";

    ExpectLossAfter(Obstacles::kLostDelay);
    world.Seconds(1.0f);
    EXPECT_TRUE(Explosions().empty()) << "the explosion copy goes 3 s after the wreck";
}

INSTANTIATE_TEST_SUITE_P(Members, ObstacleKinds,
                         ::testing::Values(ObstacleCase{"SolidObstacle", true}, ObstacleCase{"Spikes", false}),
                         [](const auto& info) { return std::string(info.param.setup); });

TEST_F(Hazards, AnObstacleFiresOnceAndIgnoresEverythingButTheCar) {
    Setup("Spikes");
    GameObject& boulder = Setup("Boulder");  // an obstacle falling onto the spikes
    boulder.transform().SetPosition({0.0f, 1.0f, 0.0f});
    world.Seconds(1.0f);
    EXPECT_TRUE(Explosions().empty()) << "only the car counts";
    boulder.SetActive(false);  // an obstacle of its own

    car().AMEnable();
    ASSERT_TRUE(DriveUntilWrecked());
    game().playerModel->SetActive(true);
    PlaceCar(-1.0f);  // through the spikes again
    world.Seconds(1.0f);
    EXPECT_EQ(Explosions().size(), 1u) << "fires once per attempt";
    EXPECT_TRUE(ModelShown());
}

TEST_F(Hazards, OutOfBoundsExplodesWhereTheCarEntersAndLosesOneSecondLater) {
    Setup("Pit");
    car().AMEnable();
    ASSERT_TRUE(DriveUntilWrecked());
    EXPECT_TRUE(Starts("CarCrash") == 1);
    EXPECT_EQ(Vibrations(), 1);
    EXPECT_TRUE(Frozen());
    ASSERT_EQ(Explosions().size(), 1u);
    const Vector3 car_at = car().transform().position();
    ExpectAt(*Explosions()[0], {car_at.x, car_at.y}, 0.1f);  // the car's position when it entered
    EXPECT_LT(car_at.x, -0.5f) << "the car's front entered the zone";
    ExpectLossAfter(1.0f);
}

TEST_F(Hazards, AfterTheWinAHazardShowsItsEffectsButLosesNothing) {
    Setup("Pit");
    game().LevelWon = true;  // the car has reached the finish
    car().AMEnable();
    ASSERT_TRUE(DriveUntilWrecked());
    EXPECT_EQ(Explosions().size(), 1u);
    EXPECT_TRUE(Frozen());
    world.Seconds(2.0f);
    EXPECT_FALSE(Lost()) << "the win flow goes on";
}

TEST_F(Hazards, TheRoofTouchingTheGroundWrecksTheCarUnlessTheLevelIsWon) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "in play");
        game().LevelWon = won;
        car().transform().SetPositionAndRotation({-2.0f, 1.0f, 0.0f}, QuaternionFromEuler({0.0f, 0.0f, 180.0f}));
        carBody().SetVelocity({0.0f, 0.0f});
        world.Seconds(1.0f);  // it lands on its roof
        if (won) {
            EXPECT_TRUE(ModelShown()) << "the gate: level not won";
            EXPECT_TRUE(Explosions().empty());
            continue;
        }
        EXPECT_FALSE(ModelShown());
        EXPECT_TRUE(Starts("CarCrash") == 1);
        EXPECT_EQ(Vibrations(), 1);
        EXPECT_TRUE(Frozen());
        ASSERT_EQ(Explosions().size(), 1u);
        const Vector3 car_at = car().transform().position();
        ExpectAt(*Explosions()[0], {car_at.x, car_at.y});
        world.Seconds(0.5f);
        EXPECT_TRUE(Lost()) << "lost 1 s after touching the ground";
    }
}

TEST_F(Hazards, TheLineDroppedOnACrateBlowsUpTheCarWhereverItIs) {
    GameObject& crate = Setup("Crate");
    Transform& camera = game().playerCamera->transform();
    const Vector3 rest = camera.position();
    game().SetInGameOn();
    car().movementSpeed = 0.0f;
    world.Stroke({{-0.6f, 0.5f}, {0.0f, 0.5f}, {0.6f, 0.5f}});  // falls onto the crate
    ASSERT_FALSE(drawer().enabled());
    world.log.Clear();
    ASSERT_TRUE(DriveUntilWrecked(1.0f));

    EXPECT_TRUE(Starts("Explosion") == 1);
    EXPECT_EQ(Vibrations(), 1);
    ASSERT_EQ(Explosions().size(), 1u);
    ExpectAt(*Explosions()[0], {car().transform().position().x, car().transform().position().y});
    EXPECT_FALSE(crate.GetComponent<SpriteRenderer>()->enabled()) << "the crate's sprite goes";
    EXPECT_TRUE(Frozen()) << "a solid touch freezes the car";

    // The shake: 0.75 s, never farther than 0.5, back at rest at the end.
    world.Frames(4);
    const float offset = glm::length(camera.position() - rest);
    EXPECT_GT(offset, 0.0f);
    EXPECT_LE(offset, 0.5f + 1e-4f);
    world.Seconds(0.75f);
    EXPECT_FALSE(Tweens::IsTweening(&camera));
    EXPECT_NEAR(glm::length(camera.position() - rest), 0.0f, 1e-5f);

    world.Seconds(2.0f - 0.75f - 5 * GameWorld::kDt);
    EXPECT_FALSE(Lost());
    world.Frames(2);
    EXPECT_TRUE(Lost()) << "lost 2 s after the blast";
}

TEST_F(Hazards, ALineTouchingACrateWhileStillDrawnDoesNothing) {
    const GameObject& crate = Setup("Crate");
    game().SetInGameOn();
    HoldStroke({{-0.8f, -0.25f}, {-0.4f, -0.25f}, {0.0f, -0.25f}, {0.4f, -0.25f}});
    world.Seconds(0.5f);
    EXPECT_TRUE(drawer().enabled()) << "still drawing";
    EXPECT_TRUE(ModelShown());
    EXPECT_TRUE(Explosions().empty());
    EXPECT_FALSE(crate.GetComponent<TNT>()->called);
    EXPECT_TRUE(crate.GetComponent<SpriteRenderer>()->enabled());
}

TEST_F(Hazards, ATNTTriggerCrateNeedsTheDriveAndLeavesTheCarMoving) {
    const GameObject& crate = Setup("CrateZone");
    car().AMEnable();  // the car drives through it before any line
    world.Seconds(2.0f);
    EXPECT_TRUE(ModelShown()) << "gate: the drive phase";
    EXPECT_FALSE(crate.GetComponent<TNT>()->called);

    crate.GetComponent<TNT>()->called = false;
    PlaceCar(-2.0f);
    StartDrive();
    ASSERT_TRUE(DriveUntilWrecked(2.0f));
    EXPECT_TRUE(Starts("Explosion") == 1);
    EXPECT_FALSE(Frozen()) << "a trigger touch leaves the body moving";
    EXPECT_FALSE(crate.GetComponent<SpriteRenderer>()->enabled());
    ExpectLossAfter(TNT::kLostDelay);
}

TEST_F(Hazards, ATNTZoneFiresOnceFromAStayingContactAndBlowsAwayItsObjects) {
    const GameObject& zone = Setup("TNTZone");
    // The car creeps into the zone before the line is finished: the contact
    // begins while the gate is closed.
    PlaceCar(-0.6f);
    car().movementSpeed = 0.5f;
    car().AMEnable();
    world.Seconds(0.5f);
    ASSERT_TRUE(ModelShown());

    StartDrive();
    world.Frames(1);  // the contact stays
    EXPECT_FALSE(ModelShown());
    EXPECT_TRUE(Frozen());
    EXPECT_TRUE(Starts("Explosion") == 1);
    EXPECT_EQ(Vibrations(), 1);
    EXPECT_TRUE(Tweens::IsTweening(&game().playerCamera->transform()));
    const auto blasts = Explosions();
    ASSERT_EQ(blasts.size(), 3u) << "one at the contact, one per object blown away";
    // At the car's collider where it touched (the motor has moved it one step since).
    ExpectAt(*blasts[0], {car().transform().position().x, car().transform().position().y}, 0.05f);
    ExpectAt(*blasts[1], {1.0f, 3.0f});
    ExpectAt(*blasts[2], {2.0f, 4.0f});
    EXPECT_FALSE(zone.transform().Find("Bridge")->gameObject().activeSelf());
    EXPECT_FALSE(zone.transform().Find("Barrel")->gameObject().activeSelf());

    world.Seconds(0.5f);
    EXPECT_EQ(Explosions().size(), 3u) << "the staying contact fires once";
    world.Seconds(0.55f);
    EXPECT_TRUE(Lost()) << "lost 1 s after the blast";
    world.Seconds(2.0f);
    EXPECT_TRUE(Explosions().empty());
}
