// Moving and ambient props: the helicopter's sound, the ball held until the
// drive that rolls through the finished line, the back-and-forth mover, one
// constant force started by the line, the flickering lamp, and the objects
// switched on at start.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics2d/ConstantForce2D.h"
#include "engine/render/Light2D.h"
#include "src/props/PingPongMove.h"
#include "tests/game/props/PropsTestSupport.h"

using namespace engine;
using props_test::GameWorld;

namespace {

class MovingProps : public props_test::PropsTest {};

}  // namespace

TEST_F(MovingProps, TheChopperStartsOnceWithPlayAndIsStoppedOnceTheLevelIsDecided) {
    Setup("Helicopter");
    world.Seconds(0.5f);
    EXPECT_EQ(Starts("Chopper"), 0) << "not before play";
    game().SetInGameOn();
    world.Frames(1);
    EXPECT_TRUE(Playing("Chopper"));
    // Switched off and on again between two frames: a sound started anew by each return to play
    // would bring the count to 2.
    game().SetInGameOff();
    game().SetInGameOn();
    world.Seconds(0.5f);
    EXPECT_EQ(Starts("Chopper"), 1) << "started once per attempt";
    game().LevelLost();
    world.Frames(1);
    EXPECT_FALSE(Playing("Chopper"));
    // Started by hand after the loss, because a stop made only once, at the moment of losing,
    // would leave this second start playing.
    AudioManager::instance->Play("Chopper");
    world.Frames(1);
    EXPECT_FALSE(Playing("Chopper")) << "the stop is repeated in every frame";
}

TEST_F(MovingProps, TheBallWaitsForTheDriveAndRollsThroughTheFinishedLine) {
    GameObject& ball = Setup("Ball");
    car().movementSpeed = 0.0f;
    game().SetInGameOn();
    // A line lying on the ground under the ball.
    HoldStroke({{0.0f, -0.35f}, {0.5f, -0.35f}, {1.0f, -0.35f}, {1.5f, -0.35f}, {2.0f, -0.35f}});
    world.Seconds(0.5f);
    EXPECT_FLOAT_EQ(ball.transform().position().y, 3.0f) << "frozen while the player draws";
    Release();
    // Long enough to fall from 3 and settle. The two possible resting heights are 0.2 apart, ten
    // times the tolerance below, so the check tells them clearly apart.
    world.Seconds(2.0f);
    // On the line its centre would rest at about 0.0; through it, on the ground.
    EXPECT_NEAR(ball.transform().position().y, -0.2f, 0.02f);
}

TEST_F(MovingProps, PingPongAtHalfSpeedTakesTwoSecondsFromAToBAndFacesItsWay) {
    GameObject& group = Setup("PingPong");
    Transform& mover = group.transform().Find("Mover")->gameObject().transform();
    const Vector3 a{-2, 1, 0}, b{2, 3, 0};
    world.Frames(1);
    // The expected place follows Time::time(), not the time since the group was switched on, so
    // the fixture's settling time counts too. At 0.5 s, t is 0.25 and the mover should be at (-1,
    // 1.5). The small margin ends the loop when rounding leaves the clock just under 2 s; another
    // frame would already be on the way back.
    while (Time::time() < 2.0f - 1e-6f) {
        const float t = Time::time() / 2.0f;
        ASSERT_NEAR(glm::length(mover.position() - (a + t * (b - a))), 0.0f, 1e-4f) << "at " << Time::time();
        EXPECT_EQ(mover.localRotation(), QuaternionIdentity()) << "moving right";
        world.Frames(1);
    }
    EXPECT_NEAR(glm::length(mover.position() - b), 0.0f, 1e-4f) << "at b after 2 s";
    world.Frames(1);
    EXPECT_LT(glm::length(mover.position() - b), glm::length(b - a)) << "and back";
    // A half turn about y has a quaternion y of 1 or -1, and both signs mean the same rotation,
    // hence the absolute value.
    EXPECT_NEAR(std::abs(mover.localRotation().y), 1.0f, 1e-5f) << "turned half round about the vertical axis";

    group.transform().Find("B")->SetPosition({6, 3, 0});
    world.Frames(1);
    // With B at x 6 the span is 8 instead of 4, so x is -2 + 8t; t = 0.5 would give 2. End points
    // remembered from the start would miss this.
    const float t = PingPongMove::Sweep(Time::time(), 0.5f);
    EXPECT_NEAR(mover.position().x, -2.0f + t * 8.0f, 1e-4f) << "moving end points are followed";
}

TEST_F(MovingProps, OnlyTheFirstConstantForceIsStartedByTheFinishedLine) {
    GameObject& fans = Setup("Fans");
    auto& first = *fans.transform().Find("Fan1")->gameObject().GetComponent<ConstantForce2D>();
    auto& second = *fans.transform().Find("Fan2")->gameObject().GetComponent<ConstantForce2D>();
    world.Seconds(0.5f);
    EXPECT_FALSE(first.enabled()) << "held until the line is finished";
    EXPECT_FALSE(second.enabled());
    // Checks the place as well as the flag: a force acting despite being disabled would have moved
    // the fan from -1 by now.
    EXPECT_FLOAT_EQ(first.transform().position().x, -1.0f);
    StartDrive();
    world.Seconds(0.5f);
    EXPECT_TRUE(first.enabled());
    EXPECT_FALSE(second.enabled()) << "the drawer starts the first one it finds";
    EXPECT_GT(first.transform().position().x, -0.5f);
    EXPECT_FLOAT_EQ(second.transform().position().x, 1.0f);
}

TEST_F(MovingProps, KeyRReloadsTheSceneFromAConstantForceStarter) {
    Setup("Fans");
    car().GetComponent<PlayerAutoMove>()->SetEnabled(false);  // the car's own R shortcut stays out
    world.Frames(1);
    // A reload builds a new GameManager, so a changed instance ID proves that the scene was really
    // loaded again and not just reset in place.
    const uint64_t before = GameManager::instance->GetInstanceID();
    world.Key(KeyCode::R);
    world.Frames(1);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_NE(GameManager::instance->GetInstanceID(), before);
}

TEST_F(MovingProps, TheLampFlickersWithinThreeToEightInItsColour) {
    GameObject& lamp = Setup("Lamp");
    const Light2D& light = *lamp.GetComponent<Light2D>();
    world.Frames(1);
    EXPECT_EQ(world.log.Count("LightFlicker on!"), 1);
    // Both start outside the range on the wrong side, so the first sample replaces them.
    float low = 100.0f, high = -100.0f;
    for (int i = 0; i < 400; ++i) {
        world.Frames(1);
        low = std::min(low, light.intensity);
        high = std::max(high, light.intensity);
    }
    EXPECT_GE(low, 3.0f);
    EXPECT_LE(high, 8.0f);
    // The bounds above would also hold for a lamp stuck at 5; these two demand samples within 0.5
    // of each end.
    EXPECT_LT(low, 3.5f) << "it spans the range";
    EXPECT_GT(high, 7.5f);
    EXPECT_EQ(light.color, (Color{1.0f, 0.92f, 0.016f, 1.0f}));
}

TEST_F(MovingProps, StartersSwitchOnTheirObjectsBeforeTheFirstFrame) {
    GameObject& starters = Setup("Starters");
    // One frame is the whole allowance: an object switched on a frame later fails the check.
    world.Frames(1);
    for (const char* name : {"A", "B", "C"})
        EXPECT_TRUE(starters.transform().Find(name)->gameObject().activeSelf()) << name;
}
