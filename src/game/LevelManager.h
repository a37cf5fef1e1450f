#pragma once
// The level catalogue: keeps the current level's index in the store, shows
// that level and applies its settings when the scene starts, and moves on
// (wrapping after the last level) or restarts by reloading the whole scene.
//
// InitializeLevels runs in Start at execution order -40: after GameManager
// (-50) has found the car motor, so the spawn point and speed reach the car,
// and before UIManager (-30) takes the camera size for the shop's way back.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "src/game/LevelData.h"
#include "src/game/StoredInt.h"

class LevelManager : public engine::Behaviour {
public:
    static thread_local engine::Ref<LevelManager> instance;

    // Index of the current level, kept within the catalogue by LoadNextLevel.
    static constexpr StoredInt levelIndex{"levelIndex", 0};
    // Delay between a next-level or restart request and the reload.
    static constexpr float kReloadDelay = 0.5f;

    std::vector<engine::Ref<LevelData>> Levels;  // play order (scene data)
    engine::Ref<LevelData> currentLevel;

    void InitializeLevels();
    void LoadNextLevel();
    void RestartLevel();
    engine::Coroutine WaitForSecAndReload(float seconds);

    void Awake() override;
    void Start() override;

private:
    // The guard of a scene without screens; with them, UIManager's `called`.
    bool nextLevelRequested_ = false;
};
