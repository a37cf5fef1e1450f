/*
 * Picks the stored level and applies its settings to the objects that GameManager and UIManager
 * know. Awake resolves the index to currentLevel, and Start activates that level and passes on its
 * reward, camera size, spawn point, speed, hint and shop view. Moving on changes the stored index
 * and then reloads the scene, so the new level is set up by the same path as at launch.
 */
#include "src/game/LevelManager.h"

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SubsystemOrder.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "src/camera/ViewportHandler.h"
#include "src/game/GameManager.h"
#include "src/game/PlayerAutoMove.h"
#include "src/game/SceneRefs.h"
#include "src/game/Singleton.h"
#include "src/ui/UIManager.h"

LD_COMPONENT(LevelManager) {
    t.Field("Levels", &LevelManager::Levels);
    t.Field("currentLevel", &LevelManager::currentLevel);
    t.Method("InitializeLevels", &LevelManager::InitializeLevels);
    t.Method("LoadNextLevel", &LevelManager::LoadNextLevel);
    t.Method("RestartLevel", &LevelManager::RestartLevel);
    t.ExecutionOrder(engine::SubsystemOrder::LevelCatalogue);
}

thread_local engine::Ref<LevelManager> LevelManager::instance;

void LevelManager::Awake() {
    // A duplicate that fails to take the instance leaves before choosing a level.
    if (!TakeInstance(instance, *this)) return;
    const int index = levelIndex.CheckedIndex(static_cast<int>(Levels.size()), "levels of the catalogue");
    if (index < 0) {
        engine::Debug::LogError("LevelManager: the catalogue (Levels) is empty");
        return;
    }
    currentLevel = Levels[static_cast<size_t>(index)];
}

void LevelManager::Start() { InitializeLevels(); }

void LevelManager::InitializeLevels() {
    // Levels may have been left active in the scene, so they are hidden before the chosen one is
    // shown.
    for (const auto& level : Levels)
        if (level) level->gameObject().SetActive(false);
    LevelData* level = Required(LD_FIELD(*this, currentLevel));
    if (!level) return;
    level->gameObject().SetActive(true);

    GameManager* game = Required(LD_STATIC_FIELD(GameManager, instance));
    if (!game) return;
    game->c = level->rewardCoins;
    if (engine::Camera* camera = Required(LD_FIELD(*game, playerCamera))) {
        camera->orthographicSize = level->CamOrthoSize;
        // A camera that follows the screen keeps the level's size as its least
        // and widens the view on screens too narrow for the level.
        if (ViewportHandler* fitter = camera->GetComponent<ViewportHandler>(); fitter && fitter->followScreen) {
            // The minimum must be set before ComputeResolution, which works out the view from it.
            fitter->minOrthographicSize = level->CamOrthoSize;
            fitter->ComputeResolution();
        }
    }
    if (PlayerAutoMove* move = Required(LD_FIELD(*game, playerMove))) {
        if (engine::GameObject* spawn = Required(LD_FIELD(*level, playerSpawnPoint)))
            move->transform().SetPosition(spawn->transform().position());
        move->movementSpeed = level->speedVar;
    }
    // The hint starts hidden; GameManager keeps the reference so it can be shown later.
    if (engine::GameObject* hint = level->HintSprite.get()) {
        game->LvlHint = hint;
        hint->SetActive(false);
    }
    if (UIManager* ui = Required(LD_STATIC_FIELD(UIManager, instance))) ui->CamShopPos = level->camShopPos;
}

void LevelManager::LoadNextLevel() {
    UIManager* ui = UIManager::instance.get();
    // Either flag blocks a second request during the delay, which would otherwise advance the
    // index twice.
    if (nextLevelRequested_ || (ui && ui->called)) return;
    int next = engine::Mathf::AddSaturated(levelIndex, 1);
    // Wraps to the first level: with 10 levels, index 9 gives 10, which is above 9, so 0 is
    // stored. An empty catalogue also gives 0.
    if (next > static_cast<int>(Levels.size()) - 1) next = 0;
    levelIndex = next;
    nextLevelRequested_ = true;
    if (ui) ui->called = true;
    StartCoroutine(WaitForSecAndReload(kReloadDelay));
}

// Leaves levelIndex alone, so the reload brings back the same level.
void LevelManager::RestartLevel() { StartCoroutine(WaitForSecAndReload(kReloadDelay)); }

engine::Coroutine LevelManager::WaitForSecAndReload(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    engine::SceneManager::ReloadActiveScene();
}
