// The finish: the car's arrival wins at once and runs the win flow 3 s
// later, losses after the arrival change nothing, a lost car never wins, and
// the confetti goes after 5 s.

#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "src/feedback/AudioManager.h"
#include "src/game/GameManager.h"
#include "src/game/LevelWinTrigger.h"
#include "src/game/PlayerAutoMove.h"
#include "src/ui/UIManager.h"
#include "tests/support/GameTestSupport.h"

using namespace engine;
using game_test::GameWorld;

namespace {

class Finish : public ::testing::Test {
protected:
    void SetUp() override {
        world.Start();
        world.Seconds(0.5f);
    }

    // Drives the car until it arrives (or `limit` seconds pass); returns the frames taken.
    int DriveToFinish(float limit = 3.0f) {
        GameManager::instance->playerMove->AMEnable();
        const int frames = static_cast<int>(limit / GameWorld::kDt);
        for (int i = 1; i <= frames; ++i) {
            world.Frames(1);
            if (GameManager::instance->LevelWon) return i;
        }
        return -1;
    }

    GameManager& game() { return *GameManager::instance; }
    bool Shown(const char* name) {
        GameObject* go = GameObject::Find(name);
        return go && go->activeInHierarchy();
    }

    GameWorld world{"game/game"};
};

}  // namespace

TEST_F(Finish, ArrivalWinsAtOnceAndTheWinFlowFollowsThreeSecondsLater) {
    world.store().SetInt("skipCount", 2);
    ASSERT_GT(DriveToFinish(), 0) << "the car reaches the finish";
    EXPECT_EQ(world.log.Count("End Triggered"), 1) << "one arrival for the whole car";
    EXPECT_EQ(world.log.Count("Vibrate"), 1);
    EXPECT_TRUE(AudioManager::instance->IsPlaying("LevelComplete"));
    GameObject* confetti = GameObject::Find("Confetti(Clone)");
    ASSERT_NE(confetti, nullptr);
    EXPECT_NEAR(confetti->transform().position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(confetti->transform().position().y, 1.0f, 1e-4f);

    world.Seconds(1.0f);
    game().LevelLost();  // a hazard touching the car after the arrival
    EXPECT_FALSE(game().levelLost);
    EXPECT_FALSE(Shown("FadeToBlack"));

    world.Seconds(1.96875f);  // 3 s after the arrival less one frame
    EXPECT_FALSE(Shown("LevelWon"));
    world.Frames(1);
    EXPECT_TRUE(Shown("LevelWon"));
    EXPECT_TRUE(Shown("CoinPanel"));
    EXPECT_FALSE(Shown("InGame"));
    EXPECT_EQ(world.store().GetInt("skipCount", -1), 0) << "a win resets the loss counter";
    EXPECT_FALSE(AudioManager::instance->IsPlaying("Car"));
    EXPECT_TRUE(game().playerMove->go) << "the finish does not stop the car";

    world.Seconds(1.0f);
    EXPECT_EQ(world.log.Count("Interstitial Ad"), 1) << "an interstitial attempt 1 s after the win flow";
    world.Seconds(1.0f);
    EXPECT_EQ(GameObject::Find("Confetti(Clone)"), nullptr) << "gone 5 s after the arrival";
}

TEST_F(Finish, ALostCarNeverWins) {
    game().LevelLost();
    GameWorld::Find("FadeToBlack").SetActive(false);  // no reload in the middle of the drive
    world.log.Clear();
    EXPECT_EQ(DriveToFinish(2.0f), -1);
    EXPECT_FALSE(game().LevelWon);
    EXPECT_FALSE(world.log.Contains("End Triggered"));
    EXPECT_FALSE(AudioManager::instance->IsPlaying("LevelComplete"));
    game().LevelComplete();
    EXPECT_FALSE(game().LevelWon) << "the win flow after a loss does nothing";
    EXPECT_FALSE(Shown("LevelWon"));
}
