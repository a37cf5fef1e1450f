// The pickups: coins add a random bonus in [min, max) to the pending reward
// once, however many car colliders touch them; the kick pushes the car back
// along its own axis, and a car collider without a body of its own does
// nothing.

#include <gtest/gtest.h>

#include "src/props/BlueRaward.h"
#include "src/props/x2Reward.h"
#include "tests/game/props/PropsTestSupport.h"

using namespace engine;
using props_test::GameWorld;

namespace {

class Pickups : public props_test::PropsTest {
protected:
    GameObject& Roof() { return car().transform().Find("Roof")->gameObject(); }
};

}  // namespace

TEST_F(Pickups, CoinsTouchedByTwoCarCollidersAddOneBonusToThePendingReward) {
    GameObject& coins = Setup("Coins");
    coins.transform().SetPosition({0.0f, 0.15f, 0.0f});  // within reach of the body and the roof
    Roof().tag = "Player";
    game().c = 20;
    PlaceCar(0.0f);
    world.Frames(1);
    EXPECT_FALSE(Named("Coins")) << "the pickup is gone";
    EXPECT_GE(game().c, 20 + 50);
    EXPECT_LT(game().c, 20 + 100);
    EXPECT_EQ(world.store().GetInt("Coins", -1), 100) << "the balance is paid only by a win";
    EXPECT_EQ(Starts("Bonus"), 1);
    EXPECT_EQ(Vibrations(), 1);
    const auto bursts = AllNamed("RewardBurst(Clone)");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_NEAR(bursts[0]->transform().position().y, 0.15f, 1e-5f) << "at the pickup";
    world.Seconds(2.0f);
    EXPECT_TRUE(AllNamed("RewardBurst(Clone)").empty()) << "the effect goes after 2 s";
}

TEST_F(Pickups, TheBonusIsDrawnFromMinToMaxExclusiveAndCountsEvenAfterALoss) {
    GameObject& coins = Setup("Coins");
    coins.GetComponent<x2Reward>()->min = 7;
    coins.GetComponent<x2Reward>()->max = 8;
    game().c = 20;
    game().LevelLost();
    PlaceCar(-0.3f);
    world.Frames(2);
    EXPECT_EQ(game().c, 27);
}

TEST_F(Pickups, OnlyTheCarCollects) {
    GameObject& coins = Setup("Coins");
    Setup("Boulder").transform().SetPosition({0.0f, 1.0f, 0.0f});
    world.Seconds(1.0f);
    EXPECT_TRUE(coins.activeSelf());
    EXPECT_FALSE(coins.GetComponent<x2Reward>()->called);
}

TEST_F(Pickups, TheKickPushesTheCarBackAlongItsOwnAxis) {
    Setup("Kick");
    car().transform().SetPositionAndRotation({-0.2f, 0.3f, 0.0f}, QuaternionFromEuler({0.0f, 0.0f, 90.0f}));
    carBody().SetVelocity({0.0f, 0.0f});
    carBody().SetGravityScale(0.0f);  // only the kick moves it
    world.Frames(1);
    EXPECT_FALSE(Named("Kick")) << "the pickup is gone";
    // Standing on its nose, the car's right is world up: kicked straight down.
    EXPECT_NEAR(carBody().velocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(carBody().velocity().y, -3.0f, 1e-3f) << "impulse -thrust x right, mass 1";
    EXPECT_EQ(Starts("Q"), 1);
    EXPECT_EQ(Vibrations(), 1);
    const auto impacts = AllNamed("Impact(Clone)");
    ASSERT_EQ(impacts.size(), 1u);
    EXPECT_NEAR(impacts[0]->transform().position().x, -0.2f, 1e-4f) << "at the car";
    world.Seconds(3.0f);
    EXPECT_TRUE(AllNamed("Impact(Clone)").empty());
}

TEST_F(Pickups, AKickTouchedByACarColliderWithoutABodyOfItsOwnDoesNothingAndStays) {
    GameObject& kick = Setup("Kick");
    kick.transform().SetPosition({0.0f, 1.0f, 0.0f});
    Roof().tag = "Player";
    carBody().SetGravityScale(0.0f);
    PlaceCar(0.0f, 0.3f);  // only the roof reaches the pickup
    world.Frames(2);
    EXPECT_TRUE(kick.activeSelf());
    EXPECT_FALSE(kick.GetComponent<BlueRaward>()->called);
    EXPECT_EQ(Starts("Q"), 0);

    PlaceCar(0.0f, 0.5f);  // now the body's own collider too
    world.Frames(2);
    EXPECT_FALSE(Named("Kick"));
    EXPECT_EQ(Starts("Q"), 1);
}
