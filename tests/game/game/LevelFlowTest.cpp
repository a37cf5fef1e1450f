// Level progression: the loss flow ends in a reload of the same level with
// one more loss counted, the next level is taken once per win and wraps
// after the last, and every reload applies the stored level afresh.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"
#include "src/game/PlayerAutoMove.h"
#include "src/ui/UIManager.h"
#include "tests/support/GameTestSupport.h"

using namespace engine;
using game_test::GameWorld;

namespace {

// Follows a level through loss, restart and win, and checks that the reloaded scene shows the
// right level with its stored settings. A test stores its keys before world.Start(), triggers a
// flow on GameManager, LevelManager or a button, and then steps time past the delay before the
// reload. Shown reports whether an object exists and is active with its parents, and Current
// captures the applied settings for comparison. The store outlives a reload while the scene
// objects are replaced, so the singletons have to be read again afterwards.
bool Shown(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go && go->activeInHierarchy();
}

// The level settings as the running scene has applied them.
struct Applied {
    int reward;
    float cameraSize, speed, carX;
};
// The values are copied out, so a result taken before a reload can still be compared once its
// objects are gone.
Applied Current() {
    const GameManager& game = *GameManager::instance;
    return {game.c, game.playerCamera->orthographicSize, game.playerMove->movementSpeed,
            game.playerMove->transform().position().x};
}

}  // namespace

TEST(LevelFlow, TheLossFlowCountsALossAndReloadsTheSameLevelAfterTheFade) {
    GameWorld world("game/game");
    world.store().SetInt("skipCount", 1);
    world.Start();
    const uint64_t first = GameManager::instance->GetInstanceID();
    GameManager::instance->LevelLost();
    // The second call arrives with the level already lost and must change nothing; otherwise
    // skipCount would go from 1 to 3 instead of 2.
    GameManager::instance->LevelLost();
    EXPECT_TRUE(GameManager::instance->levelLost);
    EXPECT_TRUE(Shown("FadeToBlack"));

    world.Seconds(1.0f);  // the fade ends and invokes DoListenerLost by name
    EXPECT_EQ(world.log.Count("Interstitial Ad"), 1) << "one interstitial attempt for the two calls";
    EXPECT_EQ(world.store().GetInt("skipCount", -1), 2) << "one loss counted";
    EXPECT_FALSE(GameManager::instance->playerMove->enabled());
    EXPECT_EQ(GameManager::instance->GetInstanceID(), first) << "the level keeps running for 0.5 s";

    world.Seconds(0.5f);
    // The reload falls due 0.5 s after the fade ends, and one more frame lets the fresh scene come
    // up before it is inspected.
    world.Frames(1);
    // The reference tests false when it has no live target, so the test stops here instead of
    // dereferencing it.
    ASSERT_TRUE(GameManager::instance);
    ASSERT_NE(GameManager::instance->GetInstanceID(), first) << "reloaded";
    EXPECT_FALSE(GameManager::instance->levelLost);
    EXPECT_FALSE(Shown("FadeToBlack"));
    EXPECT_TRUE(Shown("Level1")) << "the same level";
    EXPECT_FALSE(world.store().HasKey("levelIndex")) << "a loss never moves the level on";
    EXPECT_EQ(world.store().GetInt("skipCount", -1), 2);
}

TEST(LevelFlow, RestartAppliesTheLevelAgain) {
    GameWorld world("game/game");
    world.Start();
    const Applied before = Current();
    // The reward, camera size and car position are all disturbed first; if they were left alone,
    // the comparison at the end would pass without any reload.
    GameManager::instance->c = 99;
    GameManager::instance->playerCamera->orthographicSize = 2;
    GameManager::instance->playerMove->AMEnable();
    world.Seconds(0.5f);
    // The test does not tap to play, so it shows the in-game panel itself before pressing the
    // button on it.
    UIManager::instance->INGamePanel->SetActive(true);
    GameWorld::Find("InGame/Restart").GetComponent<Button>()->Press();
    EXPECT_EQ(world.log.Count("Interstitial Ad"), 1);
    world.Seconds(0.5f);
    world.Frames(1);
    const Applied after = Current();
    EXPECT_EQ(after.reward, before.reward);
    EXPECT_EQ(after.cameraSize, before.cameraSize);
    EXPECT_EQ(after.speed, before.speed);
    EXPECT_NEAR(after.carX, before.carX, 1e-3f);
}

TEST(LevelFlow, LoadNextLevelAdvancesOncePerWinAndWrapsAfterTheLast) {
    struct Case {
        int stored;
        int next;
        const char* shown;
        Applied applied;
    };
    // The next index is (stored + 1) modulo the three levels, so 2 wraps to 0. The inner braces
    // follow the order of Applied: reward, camera size, speed, car x.
    const Case cases[] = {
        {0, 1, "Level2", {25, 7, 5, -2}},
        {1, 2, "Level3", {30, 8, 6, -1}},
        {2, 0, "Level1", {20, 6, 4, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        GameWorld world("game/game");
        world.store().SetInt("levelIndex", c.stored);
        world.Start();
        LevelManager::instance->LoadNextLevel();
        // If this call also counted, a stored 0 would end at 2 rather than 1.
        LevelManager::instance->LoadNextLevel();
        EXPECT_EQ(world.store().GetInt("levelIndex", -1), c.next) << "the second call is ignored";
        EXPECT_TRUE(UIManager::instance->called);
        world.Seconds(0.5f);
        world.Frames(1);
        EXPECT_TRUE(Shown(c.shown));
        const Applied now = Current();
        EXPECT_EQ(now.reward, c.applied.reward);
        EXPECT_EQ(now.cameraSize, c.applied.cameraSize);
        EXPECT_EQ(now.speed, c.applied.speed);
        EXPECT_NEAR(now.carX, c.applied.carX, 1e-3f);
        // The label counts from one: after the wrap to index 0 it reads "Level 1".
        EXPECT_EQ(GameWorld::Find("UI").GetComponent<UIManager>()->LevelNum->text,
                  "Level " + std::to_string(c.next + 1));
    }
}

TEST(LevelFlow, ALevelWithoutAHintLeavesTheHintAsTheSceneSetIt) {
    GameWorld world("game/game");
    world.store().SetInt("levelIndex", 2);
    world.Start();
    EXPECT_FALSE(GameManager::instance->LvlHint) << "level 3 has none, and the scene sets none";
    // The second Start on the same world brings the scene up again with the newly stored index,
    // here level 2, which does have a hint.
    world.store().SetInt("levelIndex", 1);
    world.Start();
    EXPECT_TRUE(GameManager::instance->LvlHint);
    EXPECT_FALSE(GameManager::instance->LvlHint->activeSelf()) << "handed over hidden";
}
