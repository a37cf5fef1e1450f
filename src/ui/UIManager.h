#pragma once
// The one controller of the game's screens: switches the panels, keeps the
// coin and level labels current every frame, flies the coins that end a won
// level, moves the camera to the shop view and back, and offers the
// operations the buttons and the rewarded flows call.
//
// It keeps no persistent state: coins, the skip counter and the level index
// live in the store (through GameManager and LevelManager). Start runs at
// execution order -30, after LevelManager (-40) has set the level's camera
// size, so CamZoomtoMainOrtho (the shop's way back) is the level's size.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/game/SceneRefs.h"

namespace engine {
class Button;
class Camera;
class Text;
}  // namespace engine

class UIManager : public engine::Behaviour {
public:
    static constexpr float kShopMoveDuration = 0.5f;
    static constexpr float kCoinFlight = 1.0f;
    static constexpr float kCoinLaunchInterval = 0.075f;
    static constexpr float kCoinBurstLifetime = 3.0f;

    static thread_local engine::Ref<UIManager> instance;

    // Panels, buttons and markers (scene data).
    engine::Ref<engine::GameObject> MainMenuPanel;
    engine::Ref<engine::GameObject> INGamePanel;
    engine::Ref<engine::GameObject> LevelWinPanel;
    engine::Ref<engine::GameObject> CoinPanel;
    engine::Ref<engine::GameObject> ShopPanel;
    engine::Ref<engine::GameObject> shopBlockUI;
    engine::Ref<engine::GameObject> notEnoughPanel;
    engine::Ref<engine::GameObject> SettingPanel;
    engine::Ref<engine::GameObject> FadeToBalckPanel;
    engine::Ref<engine::GameObject> quitPanel;  // asks whether to quit, from the main menu's back key
    engine::Ref<engine::GameObject> skipButton;
    engine::Ref<engine::GameObject> HintButton;
    engine::Ref<engine::GameObject> CamShopPos;  // replaced by each level's camShopPos
    engine::Ref<engine::GameObject> CamStartPos;
    engine::Ref<engine::GameObject> coinSpawnPos;
    engine::Ref<engine::GameObject> coinTargetPos;
    std::vector<engine::Ref<engine::GameObject>> CoinPrefab;  // the coins that fly
    engine::Ref<engine::GameObject> CoinParticles;            // coin burst template

    // Labels.
    engine::Ref<engine::Text> MainMenuCoinsText;     // "007"
    engine::Ref<engine::Text> coinPanelTmpText;      // "007"
    engine::Ref<engine::Text> ShopCoinPanelTmpText;  // "007"
    engine::Ref<engine::Text> coinPanelText;         // "7"
    engine::Ref<engine::Text> rewardedCoinsText;     // "+25"
    engine::Ref<engine::Text> LevelNum;              // "Level 1"
    engine::Ref<engine::Text> hintPriceText;         // "20": what a hint costs

    // Buttons.
    std::vector<engine::Ref<engine::Button>> buttonsinScene;  // get the click feedback
    engine::Ref<engine::Button> x2Button;
    engine::Ref<engine::Button> NothanksButton;

    // Values.
    float CamZoomtoShopOrtho = 2.0f;
    float CamZoomtoMainOrtho = 0.0f;  // taken from the game camera before the first frame
    bool called = false;              // a next-level load has begun
    std::string privacyPolicyURL;     // the privacy-policy page, opened in the browser

    void UpdateLevelNum();
    void UILevelComplete();
    void UILevelLost();
    void TaptoPlay();
    void SettingButton();
    void SettingCloseButton();
    void ShopButtonClicked();
    void ShopCloseButton();
    void NextLevelButton();
    // The win panel takes one choice: the first of "No thanks" and x2 to be
    // pressed makes both buttons inert and gets true; later presses get
    // false. An x2 offer that pays nothing gives the choice back.
    bool TakeWinChoice();
    void ReopenWinChoice();
    void CoinAnim();
    void OnCompleteTween();
    void RestartLevelButton();
    void SkipButtonClicked();
    void Skip();
    void HintButtonClicked();
    void GiveHint();
    void Reward_100();
    void AddMoney(int money);
    void PrivacyPolicy();
    // The back key (Escape, a phone's Back): closes the open panel (the quit
    // question, not-enough-coins, the shop, settings) and, on the main menu
    // with none open, asks whether to quit. Nothing while a random unlock runs.
    void BackKey();
    void QuitGame();
    void AddAllbuttons();

    // "d3": at least three digits, zero-padded after the sign (7 -> "007",
    // -5 -> "-005", 1234 -> "1234").
    static std::string ThreeDigits(int value);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    engine::Coroutine MoveCoins();
    engine::Camera* GameCamera() const;
    // A marker's position in the world: a marker on a canvas (screen pixels)
    // gives the point of the level behind it, for world-space effects.
    engine::Vector3 WorldPointOf(const SceneField<engine::GameObject>& marker) const;
    void SetViewportHandlerEnabled(bool enabled) const;
    void SetCarBodyStatic(bool frozen) const;

    int coinIndex_ = 0;  // the coin-fly sequence's running index
    bool winChoiceTaken_ = false;
};
