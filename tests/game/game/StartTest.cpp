// The first frame of the game scene: the starting balance, the selected car
// skin and line colour, the settings, and the stored level applied to the
// car and camera in the order the components depend on; stored values out of
// range fall back to the first element with a warning.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "src/feedback/Vibration.h"
#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"
#include "src/game/LinesDrawer.h"
#include "src/game/PlayerAutoMove.h"
#include "src/ui/UIManager.h"
#include "tests/support/GameTestSupport.h"

using namespace engine;
using game_test::GameWorld;

namespace {

// Starts the game scene from a prepared store and checks what the startup has made of it. Keys are
// written before world.Start(), because the balance, selections, settings and level are applied
// while the scene comes up. The results are read from scene objects, from the singletons and from
// the store itself, which shows whether a default or a corrected value was also saved. Shown is
// false for a missing object as well as for one hidden by itself or by a parent.
bool Shown(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    return go && go->activeInHierarchy();
}

// The gradient is sampled at its midpoint and compared with a single colour.
Color LineColour() { return GameManager::instance->linesDrawer->lineColor.Evaluate(0.5f); }

}  // namespace

TEST(GameStart, FirstStartStoresTheStartingBalanceAndShowsTheDefaults) {
    GameWorld world("game/game");
    world.Start();
    GameManager& game = *GameManager::instance;
    // The second argument is returned for a missing key, so 100 here means that the balance was
    // really written to the store.
    EXPECT_EQ(world.store().GetInt("Coins", -1), 100) << "a new player starts with 100 coins";
    EXPECT_TRUE(Shown("Car/Model/Skin0"));
    EXPECT_FALSE(Shown("Car/Model/Skin1"));
    EXPECT_FALSE(Shown("Car/Model/Skin2"));
    EXPECT_FALSE(Shown("LineSkins")) << "playerLines is hidden before the first frame";
    EXPECT_EQ(LineColour(), Color::Red());
    EXPECT_TRUE(game.IsSound);
    EXPECT_TRUE(game.IsVibrating);
    EXPECT_FALSE(game.isInGame);
    EXPECT_EQ(game.vibration.get(), GameWorld::Find("Game").GetComponent<Vibration>());
    EXPECT_EQ(LevelManager::levelIndex.Get(), 0);
}

TEST(GameStart, AReturningPlayerKeepsTheBalance) {
    GameWorld world("game/game");
    // A balance below the starting 100 shows that the start neither overwrites a stored value nor
    // tops it up.
    world.store().SetInt("Coins", 7);
    world.Start();
    EXPECT_EQ(world.store().GetInt("Coins", -1), 7);
    EXPECT_EQ(GameManager::Coins.Get(), 7);
}

TEST(GameStart, TheLevelIsAppliedToTheCarAndCameraBeforeTheScreensTakeTheCameraSize) {
    GameWorld world("game/game");
    world.Start();
    const GameManager& game = *GameManager::instance;
    EXPECT_TRUE(Shown("Level1"));
    EXPECT_FALSE(Shown("Level2"));
    EXPECT_FALSE(Shown("Level3"));
    EXPECT_EQ(game.c, 20);
    // Exact comparison is fine here: the size is a whole number that a float holds without
    // rounding.
    EXPECT_EQ(game.playerCamera->orthographicSize, 6.0f);
    EXPECT_EQ(game.playerMove.get(), GameWorld::Find("Car").GetComponent<PlayerAutoMove>())
        << "found in the scene before the level needs it";
    EXPECT_EQ(game.playerMove->movementSpeed, 4.0f) << "the scene's 1 is replaced by the level's speed";
    EXPECT_NEAR(GameWorld::Find("Car").transform().position().x, -3.0f, 1e-4f) << "moved to the spawn point";
    EXPECT_EQ(game.LvlHint.get(), &GameWorld::Find("Level1").transform().Find("Hint")->gameObject());
    EXPECT_FALSE(game.LvlHint->activeSelf()) << "the hint waits for tap to play on a tutorial level";
    EXPECT_EQ(UIManager::instance->CamShopPos.get(), GameObject::Find("Level1/ShopView"));
    // This depends on order: the level must set the camera before the UI copies its size, or the
    // UI would keep the 5 saved in the scene.
    EXPECT_EQ(UIManager::instance->CamZoomtoMainOrtho, 6.0f)
        << "the shop returns to the level's size, not the scene's 5";
}

TEST(GameStart, StoredSelectionsPickTheSkinAndTheLineColour) {
    GameWorld world("game/game");
    world.store().SetInt("selectedCar", 2);
    world.store().SetInt("selectedLine", 1);
    world.Start();
    EXPECT_FALSE(Shown("Car/Model/Skin0"));
    EXPECT_TRUE(Shown("Car/Model/Skin2"));
    EXPECT_EQ(LineColour(), Color::Blue());
    GameManager::SelectedCar = 1;
    // The new selection is stored first, and this call then puts it on the car without a restart.
    GameManager::instance->UpdateCars();
    EXPECT_TRUE(Shown("Car/Model/Skin1"));
    EXPECT_FALSE(Shown("Car/Model/Skin2")) << "exactly the selected skin is shown";
}

TEST(GameStart, StoredSettingsOfZeroSwitchTheOffTogglesState) {
    GameWorld world("game/game");
    world.store().SetInt("Sounds", 0);
    world.store().SetInt("Haptics", 0);
    world.Start();
    EXPECT_FALSE(GameManager::instance->IsSound);
    EXPECT_FALSE(GameManager::instance->IsVibrating);
    // The flag in GameManager is not enough; each source on the Audio object has to be muted as
    // well.
    for (AudioSource* source : GameWorld::Find("Audio").GetComponents<AudioSource>())
        EXPECT_TRUE(source->mute) << "a stored \"off\" reaches the sources at start";
}

TEST(GameStart, StoredIndexesOutsideTheArraysFallBackToTheFirstWithAWarning) {
    struct Case {
        const char* key;
        int stored;
        const char* warning;
    };
    // With three skins the valid indexes are 0 to 2, so 3 is the first one past the end. The -1
    // covers the lower bound, and 9 lies well beyond the catalogue.
    const Case cases[] = {
        {"selectedCar", 3, "Stored \"selectedCar\" 3 is outside the 3 car skins; using 0"},
        {"selectedLine", -1, "Stored \"selectedLine\" -1 is outside the 2 line colours; using 0"},
        {"levelIndex", 9, "Stored \"levelIndex\" 9 is outside the 3 levels of the catalogue; using 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        GameWorld world("game/game");
        world.store().SetInt(c.key, c.stored);
        // These two keys act as witnesses: correcting one bad index must not reset the rest of the
        // player's progress.
        world.store().SetInt("Coins", 42);
        world.store().SetInt("skipCount", 2);
        world.Start();
        EXPECT_EQ(world.log.Count(c.warning), 1);
        // The fallback is written back to the store. The default is -7 because -1 is itself one of
        // the stored values, and a 0 can then come from nowhere but the store.
        EXPECT_EQ(world.store().GetInt(c.key, -7), 0);
        EXPECT_EQ(world.store().GetInt("Coins", -1), 42) << "nothing else of the store changes";
        EXPECT_EQ(world.store().GetInt("skipCount", -1), 2);
        EXPECT_TRUE(Shown("Car/Model/Skin0"));
        EXPECT_TRUE(Shown("Level1"));
        EXPECT_EQ(LineColour(), Color::Red());
    }
}

TEST(GameStart, ASecondSingletonRemovesOnlyItsOwnComponent) {
    GameWorld world("game/game");
    world.Start();
    GameObject* extra = GameObject::Create("Extra");
    extra->AddComponent<GameManager>();
    extra->AddComponent<LevelManager>();
    extra->AddComponent<UIManager>();
    // The frame gives the duplicates time to remove themselves before the object is examined.
    world.Frames(1);
    // Removing the whole object would also take away unrelated components that share it, so a
    // duplicate gives up its own component alone.
    EXPECT_TRUE(extra->IsAlive());
    EXPECT_EQ(extra->GetComponent<GameManager>(), nullptr);
    EXPECT_EQ(extra->GetComponent<LevelManager>(), nullptr);
    EXPECT_EQ(extra->GetComponent<UIManager>(), nullptr);
    // The first instance must remain registered; a duplicate that replaced it would leave the
    // reference pointing at a removed component.
    EXPECT_EQ(GameManager::instance.get(), GameWorld::Find("Game").GetComponent<GameManager>());
}
