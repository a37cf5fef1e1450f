// The end of a won level: the balance counts up by the reward over 1 s, the
// coins fly to the counter, and the first coin to land loads the next level
// once; the count-up survives the reload.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/Instantiate.h"
#include "engine/prefs/PrefsFlusher.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/feedback/AudioManager.h"
#include "src/game/LevelManager.h"
#include "tests/game/ui/ScreensFixture.h"

using namespace engine;
using ui_test::Screens;

namespace {

// Plays out the end of a won level from a shared start: the scene runs, the level is already
// completed, the balance is 100 and a reward of 25 is pending. The tests trigger a payout through
// the decline button, the doubled reward or UpdateRewards, then step the world's clock and look at
// the store, the screens and the log at chosen moments. Time has to be stepped past the count-up's
// second before the full sum can be expected.
class CoinFlight : public Screens {
protected:
    void SetUp() override {
        Start();
        game().LevelComplete();
        // Messages from the start and the completion are dropped, so a test counts just what its
        // own actions log.
        world.log.Clear();
    }
};

}  // namespace

TEST_F(CoinFlight, TheFirstCoinToLandLoadsTheNextLevelOnce) {
    Press("LevelWon", "NoThanks");
    // A button that is not interactable ignores presses, so the reward cannot be collected twice.
    EXPECT_FALSE(ui().NothanksButton->interactable);
    EXPECT_TRUE(AudioManager::instance->IsPlaying("Coins"));
    EXPECT_EQ(world.log.Count("Vibrate"), 1) << "the coin pulse (the decline button is not listed)";
    EXPECT_EQ(TextOf(ui().coinPanelText), "100");
    EXPECT_NE(GameObject::Find("CoinBurst(Clone)"), nullptr);
    const Vector3 from = ui().coinSpawnPos->transform().position();
    EXPECT_TRUE(ui().CoinPrefab.front()->activeSelf());
    EXPECT_EQ(ui().CoinPrefab.front()->transform().position(), from);
    EXPECT_TRUE(ui().CoinPrefab.back()->activeSelf()) << "every coin is placed and shown at once";

    world.Seconds(0.5f);
    // Both bounds are strict: halfway through, the balance must have left 100 without reaching
    // 125, which rules out paying at once or only at the end.
    EXPECT_GT(world.store().GetInt("Coins", 0), 100);
    EXPECT_LT(world.store().GetInt("Coins", 0), 125) << "the balance counts up during the second";
    // 0.5 + 0.46875 s is 0.96875 s, one frame of 1/32 s short of the landing; the single frame
    // below reaches 1 s.
    world.Seconds(0.46875f);
    EXPECT_EQ(LevelManager::levelIndex.Get(), 0) << "no coin has landed yet";
    world.Frames(1);
    EXPECT_EQ(world.store().GetInt("Coins", 0), 125);
    EXPECT_EQ(LevelManager::levelIndex.Get(), 1) << "the first landing, 1 s after the start";
    EXPECT_TRUE(ui().called);
    // Stops one frame short of the 0.5 s reload delay. A later landing that also loaded a level
    // would have raised the index to 2 by now.
    world.Seconds(0.46875f);
    EXPECT_EQ(LevelManager::levelIndex.Get(), 1) << "the nine later landings change nothing";
    EXPECT_TRUE(Shown("Level1"));
    world.Frames(2);
    EXPECT_TRUE(Shown("Level2")) << "reloaded 0.5 s after the first landing";
    EXPECT_FALSE(Shown("Level1"));
    EXPECT_EQ(GameManager::instance->c, 26);
}

TEST_F(CoinFlight, TheDoubledRewardIsPaidInFullAcrossTheReload) {
    Application::SetReachabilityProvider([] { return NetworkReachability::ReachableViaLocalAreaNetwork; });
    game()._2XReward();
    EXPECT_FALSE(ui().x2Button->gameObject().activeSelf());
    // The payout has to outlive the scene objects that started it.
    LevelManager::instance->RestartLevel();  // the scene goes before the count-up ends
    world.Seconds(0.5f);
    world.Frames(1);
    ASSERT_FALSE(Shown("LevelWon")) << "reloaded";
    world.Seconds(0.5f);
    EXPECT_EQ(world.store().GetInt("Coins", 0), 150) << "2 x 25 on top of 100";
}

TEST_F(CoinFlight, ARewardPaidWhileAnotherProcessLocksTheStoreIsSavedOnceTheLockEnds) {
    world.runtime().GetSubsystem<PrefsFlusher>();
    const std::string file = world.store().Path().string();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write, and
    // holds it until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Press("LevelWon", "NoThanks");
    world.Seconds(2.0f);  // the count-up, the coin flight and the reload
    EXPECT_TRUE(Shown("Level2")) << "the next level, taken from memory";
    EXPECT_EQ(world.store().GetInt("Coins", 0), 125);
    EXPECT_GT(world.store().UnsavedCount(), 0);
    // Exactly 1: two seconds under the lock must not repeat the warning.
    EXPECT_EQ(world.log.Count("PlayerPrefs: " + file +
                              " is locked by another process; changes are kept in memory and saved once it is free"),
              1);

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    world.Frames(PrefsStore::kMaxFlushGap);
    EXPECT_EQ(world.store().UnsavedCount(), 0) << "saved within a few frames";
    std::string saved;
    // Reading through the second connection shows what is in the file, not what the game holds in
    // memory. The inner ORDER BY puts Coins before levelIndex, as uppercase letters sort first in
    // SQLite's default byte order.
    sqlite3_exec(
        other,
        "SELECT group_concat(key || '=' || value) FROM (SELECT * FROM prefs WHERE key IN ('Coins', 'levelIndex') ORDER "
        "BY key)",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            // Zero lets sqlite3_exec go on; another value would abort the query.
            return 0;
        },
        &saved, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(saved, "Coins=125,levelIndex=1") << "the whole reward and the next level reached the file";
}

TEST_F(CoinFlight, AZeroRewardLeavesTheBalance) {
    game().c = 0;
    game().UpdateRewards();
    // Waits longer than a count-up lasts, so a late change would show too.
    world.Seconds(1.5f);
    EXPECT_EQ(world.store().GetInt("Coins", 0), 100);
}

TEST_F(CoinFlight, ABurstFromAMarkerOnTheCanvasShowsOverThatPointOfTheLevel) {
    // Flying coins live on the canvas, so their start marker is a position
    // in screen pixels; the burst is a world effect and must appear behind it.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* marker = GameObject::Create("From");
    marker->transform().SetParent(&canvas->transform(), false);
    marker->AddComponent<RectTransform>()->SetAnchoredPosition({270.0f, 480.0f});
    // Gives the canvas a frame to lay out the marker before its position is used.
    world.Frames(1);
    ui().coinSpawnPos = marker;

    Press("LevelWon", "NoThanks");
    const GameObject* burst = GameObject::Find("CoinBurst(Clone)");
    ASSERT_NE(burst, nullptr);
    const Vector3 screen = marker->transform().position();
    // The marker's pixel is projected into the world at depth 10. Only x and y are compared with
    // this point, since the burst's own z has to be 0.
    const Vector3 behind = Camera::main()->ScreenToWorldPoint({screen.x, screen.y, 10.0f});
    EXPECT_NEAR(burst->transform().position().x, behind.x, 1e-4f);
    EXPECT_NEAR(burst->transform().position().y, behind.y, 1e-4f);
    EXPECT_EQ(burst->transform().position().z, 0.0f) << "on the plane of the level";
    EXPECT_EQ(ui().CoinPrefab.front()->transform().position(), screen) << "the coins still start at the marker";
}
