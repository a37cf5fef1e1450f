#pragma once
// The game-state singleton of the game scene: the flags of the current level
// attempt, the win and loss flows, the reward payout, and the player's
// persistent values (coins, selections, loss counter, settings).
//
// Persistent values are StoredInt properties: each read asks the store and
// each write commits, so nothing is cached between level attempts. Every
// restart reloads the scene, so every other field starts fresh per attempt.
//
// First-frame order (execution orders): AudioManager (-100) makes its
// sources; GameManager (-50) finds the car motor and shows the selections;
// LevelManager (-40) then applies the level to the car and camera known
// here; UIManager (-30) last takes the camera size the level has set.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/game/StoredInt.h"

namespace engine {
class Camera;
class Toggle;
}  // namespace engine
class LinesDrawer;
class PlayerAutoMove;
class Vibration;

class GameManager : public engine::Behaviour {
public:
    static thread_local engine::Ref<GameManager> instance;

    // Persistent values (key, default on read).
    static constexpr StoredInt Coins{"Coins", 50};
    static constexpr StoredInt SelectedCar{"selectedCar", 0};
    static constexpr StoredInt SelectedLine{"selectedLine", 0};
    static constexpr StoredInt skipCount{"skipCount", 0};
    static constexpr StoredInt Haptic{"Haptics", 1};
    static constexpr StoredInt Sounds{"Sounds", 1};
    // The balance a new player starts with.
    static constexpr int kStartingCoins = 100;

    // Scene data unless noted.
    engine::Ref<PlayerAutoMove> playerMove;  // found in the scene before the first frame
    engine::Ref<LinesDrawer> linesDrawer;
    engine::Ref<engine::GameObject> playerModel;
    engine::Ref<engine::GameObject> playerLines;
    std::vector<engine::Ref<engine::GameObject>> CarsObjs;  // one per car skin
    std::vector<engine::Ref<engine::GameObject>> LineObjs;  // one per line colour
    std::vector<engine::Gradient> lineColors;               // one per line colour
    int c = 0;                                              // pending reward of this level, in coins
    bool isInGame = false;
    bool x2Rewards = false;
    engine::Ref<engine::GameObject> ExplPrefab;
    engine::Ref<engine::GameObject> RewardsPrefab;
    engine::Ref<engine::GameObject> ConfettiPrefab;
    engine::Ref<engine::Camera> playerCamera;
    engine::Ref<Vibration> vibration;  // fetched from this object before the first frame
    engine::Ref<engine::Toggle> VtoggleOn;
    engine::Ref<engine::Toggle> VtoggleOff;
    bool IsVibrating = false;
    engine::Ref<engine::Toggle> StoggleOn;
    engine::Ref<engine::Toggle> StoggleOff;
    bool IsSound = false;
    bool LevelWon = false;
    bool levelLost = false;
    engine::Ref<engine::GameObject> LvlHint;
    int HintPrice = 0;
    bool called = false;  // the loss flow has started

    void UpdateCars();
    void UpdateLines();
    void InitializeHaptics();
    void InitializeSound();
    // Bound to the settings toggles: 1 on, 0 off.
    void SetHaptics(int h);
    void SetSound(int s);
    void SetInGameOn();
    void SetInGameOff();
    void LevelComplete();
    void LevelLost();
    // The end of the loss flow, invoked by name when the fade to black ends.
    void DoListenerLost();
    void AddMoney(int money);
    // Bound to the x2 button.
    void CheckX2Reward();
    void _2XReward();
    void UpdateRewards();
    void Ad();

    void Awake() override;
    void Start() override;

private:
    void MuteSounds(bool mute);
};
