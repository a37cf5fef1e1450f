// The car motor: driving by position at the level's speed, the cumulative
// stall budget that loses the level, no stall count after the level is won,
// and the restart key.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "src/game/GameManager.h"
#include "src/game/PlayerAutoMove.h"
#include "src/ui/UIManager.h"
#include "tests/support/GameTestSupport.h"

using namespace engine;
using game_test::GameWorld;

namespace {

// Runs the car in the real game scene and steps simulated time to see how far it drives and when
// its stall budget runs out. SetUp starts the scene, switches the finish off and lets the car
// settle; a test then calls AMEnable to begin the drive and advances the world by frames or
// seconds. The helpers read through GameManager::instance on each call, so they follow a reload.
class Car : public ::testing::Test {
protected:
    void SetUp() override {
        world.Start();
        // No finish: these tests are about the drive alone.
        GameWorld::Find("Level1/Finish").SetActive(false);
        world.Seconds(1.0f);  // the car settles on the ground
    }

    PlayerAutoMove& car() { return *GameManager::instance->playerMove; }
    Rigidbody2D& body() { return *car().rb; }
    bool lost() const { return GameManager::instance->levelLost; }

    GameWorld world{"game/game"};
};

}  // namespace

TEST_F(Car, DrivesRightByTheLevelSpeedTimesEachPhysicsStep) {
    car().AMEnable();
    const float x0 = car().transform().position().x;
    world.Frames(1);
    // The fixed step cancels out of the expected distance, leaving speed times frame time: 4 *
    // 0.03125 s = 0.125 units.
    const float stepsPerFrame = GameWorld::kDt / Time::fixedDeltaTime();
    EXPECT_NEAR(car().transform().position().x - x0, 4.0f * Time::fixedDeltaTime() * stepsPerFrame, 1e-3f);
    EXPECT_LT(glm::length(body().velocity()), PlayerAutoMove::kStallSpeed) << "the drive is no velocity of the body";
}

TEST_F(Car, Resting5SecondsInAllLosesTheLevel) {
    car().movementSpeed = 0;
    car().AMEnable();
    world.Seconds(5.0f);
    EXPECT_FALSE(lost()) << "exactly 5 s of budget are used up, not exceeded";
    world.Frames(1);
    EXPECT_TRUE(lost());
    EXPECT_FALSE(car().go);
    EXPECT_EQ(body().bodyType(), RigidbodyType2D::Static) << "the car freezes where it is";
    EXPECT_TRUE(UIManager::instance->FadeToBalckPanel->activeSelf());
}

TEST_F(Car, TheStallBudgetIsCumulativeAndNeverRefilled) {
    car().movementSpeed = 0;
    // A kinematic body ignores gravity and forces, so the velocities set below hold until the test
    // changes them.
    body().SetBodyType(RigidbodyType2D::Kinematic);
    car().AMEnable();
    world.Seconds(3.0f);
    body().SetVelocity({0.0f, 5.0f});
    world.Seconds(10.0f);
    EXPECT_FLOAT_EQ(car().timeLeft, 2.0f) << "fast frames use no budget";
    body().SetVelocity({0.0f, 0.0f});
    // 3 + 1.9 = 4.9 s of slow time is still within the 5 s budget; the next 0.2 s brings it to 5.1
    // s.
    world.Seconds(1.9f);
    EXPECT_FALSE(lost());
    world.Seconds(0.2f);
    EXPECT_TRUE(lost()) << "3 s + 2.1 s slow";
}

TEST_F(Car, AWonLevelLetsTheCarRestForever) {
    car().movementSpeed = 0;
    car().AMEnable();
    // The flag is set directly, so the win flow does not run; 10 s is twice the budget that would
    // otherwise lose the level.
    GameManager::instance->LevelWon = true;
    world.Seconds(10.0f);
    EXPECT_FALSE(lost());
    EXPECT_TRUE(car().go);
}

TEST_F(Car, KeyRReloadsTheScene) {
    const uint64_t before = GameManager::instance->GetInstanceID();
    world.Key(KeyCode::R);
    world.Frames(1);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_NE(GameManager::instance->GetInstanceID(), before) << "a fresh scene";
}
