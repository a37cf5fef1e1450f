/*
 * Switches the game's panels, keeps the coin and level labels current and turns button clicks into
 * calls on GameManager, LevelManager and Ads. Update copies the stored balance to the labels and
 * passes the Escape key to BackKey. Opening the shop tweens the camera away and shows the panel on
 * arrival; closing it tweens back. After a win, NextLevelButton leads through UpdateRewards and
 * the coin flight to LoadNextLevel. Start has to run before the shop first opens, because it
 * records the camera size that closing returns to.
 */
#include "src/ui/UIManager.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Math.h"
#include "engine/core/SubsystemOrder.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "src/ads/gateway/Ads.h"
#include "src/camera/ViewportHandler.h"
#include "src/feedback/AudioManager.h"
#include "src/feedback/Vibration.h"
#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"
#include "src/game/PlayerAutoMove.h"
#include "src/game/SceneRefs.h"
#include "src/game/Singleton.h"

LD_COMPONENT(UIManager) {
    t.Field("MainMenuPanel", &UIManager::MainMenuPanel);
    t.Field("INGamePanel", &UIManager::INGamePanel);
    t.Field("LevelWinPanel", &UIManager::LevelWinPanel);
    t.Field("CoinPanel", &UIManager::CoinPanel);
    t.Field("ShopPanel", &UIManager::ShopPanel);
    t.Field("shopBlockUI", &UIManager::shopBlockUI);
    t.Field("notEnoughPanel", &UIManager::notEnoughPanel);
    t.Field("SettingPanel", &UIManager::SettingPanel);
    t.Field("FadeToBalckPanel", &UIManager::FadeToBalckPanel);
    t.Field("quitPanel", &UIManager::quitPanel);
    t.Field("skipButton", &UIManager::skipButton);
    t.Field("HintButton", &UIManager::HintButton);
    t.Field("CamShopPos", &UIManager::CamShopPos);
    t.Field("CamStartPos", &UIManager::CamStartPos);
    t.Field("coinSpawnPos", &UIManager::coinSpawnPos);
    t.Field("coinTargetPos", &UIManager::coinTargetPos);
    t.Field("CoinPrefab", &UIManager::CoinPrefab);
    t.Field("CoinParticles", &UIManager::CoinParticles);
    t.Field("MainMenuCoinsText", &UIManager::MainMenuCoinsText);
    t.Field("coinPanelTmpText", &UIManager::coinPanelTmpText);
    t.Field("ShopCoinPanelTmpText", &UIManager::ShopCoinPanelTmpText);
    t.Field("coinPanelText", &UIManager::coinPanelText);
    t.Field("rewardedCoinsText", &UIManager::rewardedCoinsText);
    t.Field("LevelNum", &UIManager::LevelNum);
    t.Field("hintPriceText", &UIManager::hintPriceText);
    t.Field("buttonsinScene", &UIManager::buttonsinScene);
    t.Field("x2Button", &UIManager::x2Button);
    t.Field("NothanksButton", &UIManager::NothanksButton);
    t.Field("CamZoomtoShopOrtho", &UIManager::CamZoomtoShopOrtho);
    t.Field("CamZoomtoMainOrtho", &UIManager::CamZoomtoMainOrtho);
    t.Field("called", &UIManager::called);
    t.Field("privacyPolicyURL", &UIManager::privacyPolicyURL);
    t.Method("UpdateLevelNum", &UIManager::UpdateLevelNum);
    t.Method("UILevelComplete", &UIManager::UILevelComplete);
    t.Method("UILevelLost", &UIManager::UILevelLost);
    t.Method("TaptoPlay", &UIManager::TaptoPlay);
    t.Method("SettingButton", &UIManager::SettingButton);
    t.Method("SettingCloseButton", &UIManager::SettingCloseButton);
    t.Method("ShopButtonClicked", &UIManager::ShopButtonClicked);
    t.Method("ShopCloseButton", &UIManager::ShopCloseButton);
    t.Method("NextLevelButton", &UIManager::NextLevelButton);
    t.Method("CoinAnim", &UIManager::CoinAnim);
    t.Method("OnCompleteTween", &UIManager::OnCompleteTween);
    t.Method("RestartLevelButton", &UIManager::RestartLevelButton);
    t.Method("SkipButtonClicked", &UIManager::SkipButtonClicked);
    t.Method("Skip", &UIManager::Skip);
    t.Method("HintButtonClicked", &UIManager::HintButtonClicked);
    t.Method("GiveHint", &UIManager::GiveHint);
    t.Method("Reward_100", &UIManager::Reward_100);
    t.Method("AddMoney", &UIManager::AddMoney);
    t.Method("PrivacyPolicy", &UIManager::PrivacyPolicy);
    t.Method("BackKey", &UIManager::BackKey);
    t.Method("QuitGame", &UIManager::QuitGame);
    t.Method("AddAllbuttons", &UIManager::AddAllbuttons);
    t.ExecutionOrder(engine::SubsystemOrder::Screens);
}

// Each thread has its own copy, so code on a thread where no Awake ran finds it unset.
thread_local engine::Ref<UIManager> UIManager::instance;

namespace {

constexpr std::int64_t kClickVibrationMs = 15;
constexpr std::int64_t kCoinsVibrationMs = 10;

// The click feedback every listed button shares.
void VibrateOnClick() { Vibration::CreateOneShot(kClickVibrationMs); }
void SoundOnClick() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->Play("Button");
}

// The coin labels read the store themselves, with 0 for a missing balance.
int StoredCoins() { return engine::PlayerPrefs::GetInt("Coins", 0); }

// Skips a missing label without a log, because Update comes through here every frame.
void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.get()) t->text = std::move(text);
}

engine::Vector3 PositionOf(const SceneField<engine::GameObject>& marker) {
    if (engine::GameObject* go = Required(marker)) return go->transform().position();
    // With no marker the callers still get a defined point, the origin.
    return engine::Vector3(0.0f);
}

}  // namespace

std::string UIManager::ThreeDigits(int value) {
    char digits[16];
    const long long magnitude = std::llabs(static_cast<long long>(value));
    // The width covers the digits only, after the sign: 7 gives "007", -5 gives "-005" and 1234
    // stays "1234".
    std::snprintf(digits, sizeof digits, "%s%03lld", value < 0 ? "-" : "", magnitude);
    return digits;
}

void UIManager::Awake() { TakeInstance(instance, *this); }

void UIManager::Start() {
    UpdateLevelNum();
    // Overwrites the scene's value with the camera's actual size, so closing the shop restores the
    // view the level started with.
    if (engine::Camera* camera = GameCamera()) CamZoomtoMainOrtho = camera->orthographicSize;
    AddAllbuttons();
}

void UIManager::Update() {
    // One read of the store a frame: each is a query of the file.
    const int stored = StoredCoins();
    // This label is not padded and is left alone while its panel is hidden: a balance of 42 reads
    // "42" here and "042" on the labels below.
    if (engine::GameObject* panel = CoinPanel.get(); panel && panel->activeSelf())
        SetText(coinPanelText, std::to_string(stored));
    const std::string coins = ThreeDigits(stored);
    SetText(MainMenuCoinsText, coins);
    SetText(coinPanelTmpText, coins);
    SetText(ShopCoinPanelTmpText, coins);
    if (const GameManager* game = GameManager::instance.get()) {
        SetText(rewardedCoinsText, "+" + std::to_string(game->c));
        SetText(hintPriceText, std::to_string(game->HintPrice));
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) BackKey();
}

// Handles one layer per press, and the order of the tests decides which. While shopBlockUI is up
// the key is swallowed, so the shop cannot be closed in the middle of an unlock. On the main menu
// the key opens the quit panel, and a second press closes it.
void UIManager::BackKey() {
    // Asks for activeInHierarchy, so a panel under a hidden parent does not count as shown.
    const auto shown = [](const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeInHierarchy(); };
    if (shown(quitPanel)) SetActive(LD_FIELD(*this, quitPanel), false);
    else if (shown(shopBlockUI)) return;
    else if (shown(notEnoughPanel)) SetActive(LD_FIELD(*this, notEnoughPanel), false);
    else if (shown(ShopPanel)) ShopCloseButton();
    else if (shown(SettingPanel)) SettingCloseButton();
    else if (shown(MainMenuPanel)) SetActive(LD_FIELD(*this, quitPanel), true);
}

void UIManager::QuitGame() { engine::Application::Quit(); }

void UIManager::OnApplicationQuit() { GameManager::skipCount = 0; }

engine::Vector3 UIManager::WorldPointOf(const SceneField<engine::GameObject>& marker) const {
    engine::Vector3 point = PositionOf(marker);
    const engine::GameObject* go = marker.ref.get();
    if (!go || !go->GetComponentInParent<engine::Canvas>()) return point;
    // On a canvas a position is in screen pixels: take the world point that
    // shows there, on the plane of the level.
    const engine::Camera* camera = GameCamera();
    if (!camera) return point;
    // The depth is the camera's distance to the plane z = 0: a camera at z = -10 passes 10.
    // Setting z to 0 afterwards removes any rounding left over.
    point = camera->ScreenToWorldPoint(engine::Vector3(point.x, point.y, -camera->transform().position().z));
    point.z = 0.0f;
    return point;
}

engine::Camera* UIManager::GameCamera() const {
    const GameManager* game = Required(LD_STATIC_FIELD(GameManager, instance));
    return game ? Required(LD_FIELD(*game, playerCamera)) : nullptr;
}

// The index counts from 0, so level 0 reads "Level 1"; the saturating add keeps the largest index
// from overflowing.
void UIManager::UpdateLevelNum() { SetText(LevelNum, "Level " + std::to_string(engine::Mathf::AddSaturated(LevelManager::levelIndex, 1))); }

void UIManager::UILevelComplete() {
    // Restarts the count that TaptoPlay tests before showing the skip button.
    GameManager::skipCount = 0;
    SetActive(LD_FIELD(*this, INGamePanel), false);
    SetActive(LD_FIELD(*this, LevelWinPanel), true);
    SetActive(LD_FIELD(*this, CoinPanel), true);
}

void UIManager::UILevelLost() {
    SetActive(LD_FIELD(*this, INGamePanel), false);
    SetActive(LD_FIELD(*this, LevelWinPanel), false);
}

void UIManager::TaptoPlay() {
    GameManager* game = Required(LD_STATIC_FIELD(GameManager, instance));
    if (game) game->SetInGameOn();
    SetActive(LD_FIELD(*this, MainMenuPanel), false);
    SetActive(LD_FIELD(*this, INGamePanel), true);
    const LevelManager* levels = LevelManager::instance.get();
    // A level marked isTut starts with its hint showing and free of charge; GiveHint is the path
    // that takes coins.
    if (game && levels && levels->currentLevel && levels->currentLevel->isTut)
        if (engine::GameObject* hint = game->LvlHint.get()) hint->SetActive(true);
    // Shows the button from a count of 3 on, and hides it again after a reset.
    SetActive(LD_FIELD(*this, skipButton), GameManager::skipCount > 2);
}

void UIManager::SettingButton() {
    if (GameManager* game = Required(LD_STATIC_FIELD(GameManager, instance))) game->SetInGameOff();
    SetActive(LD_FIELD(*this, SettingPanel), true);
}

void UIManager::SettingCloseButton() {
    const engine::GameObject* menu = MainMenuPanel.get();
    // Settings opened from the main menu must not start the game on closing; only without the menu
    // is play switched back on.
    if (!(menu && menu->activeSelf()))
        if (GameManager* game = Required(LD_STATIC_FIELD(GameManager, instance))) game->SetInGameOn();
    SetActive(LD_FIELD(*this, SettingPanel), false);
}

void UIManager::SetViewportHandlerEnabled(bool enabled) const {
    engine::Camera* camera = GameCamera();
    if (!camera) return;
    ViewportHandler* fitter = camera->GetComponent<ViewportHandler>();
    if (!fitter) return;
    fitter->SetEnabled(enabled);
    // The screen may have changed while the shop was open.
    if (enabled && fitter->followScreen) fitter->ComputeResolution();
}

// A static body does not respond to gravity or forces, which holds the car still during the shop
// visit. ShopCloseButton makes it dynamic again once the camera is back.
void UIManager::SetCarBodyStatic(bool frozen) const {
    const GameManager* game = GameManager::instance.get();
    const PlayerAutoMove* move = game ? Required(LD_FIELD(*game, playerMove)) : nullptr;
    if (!move) return;
    if (auto* body = move->GetComponent<engine::Rigidbody2D>())
        body->SetBodyType(frozen ? engine::RigidbodyType2D::Static : engine::RigidbodyType2D::Dynamic);
}

void UIManager::ShopButtonClicked() {
    // Stays off until the return move in ShopCloseButton completes, leaving the camera to the
    // tweens meanwhile.
    SetViewportHandlerEnabled(false);
    SetCarBodyStatic(true);
    if (engine::Camera* camera = GameCamera()) {
        engine::Tweens::Move(camera->transform(), PositionOf(LD_FIELD(*this, CamShopPos)), kShopMoveDuration);
        // The callback runs only when the zoom ends, and this object may be gone by then; the Ref
        // lets it check.
        const engine::Ref<UIManager> self(this);
        // Move and zoom take the same time, so the end of the zoom also marks the camera's
        // arrival.
        engine::Tweens::Field(*camera, &engine::Camera::orthographicSize, CamZoomtoShopOrtho, kShopMoveDuration)
            .OnComplete([self] {
                if (self) SetActive(LD_FIELD(*self, ShopPanel), true);
            });
    }
    engine::Debug::Log("Shop", this);
    SetActive(LD_FIELD(*this, MainMenuPanel), false);
}

void UIManager::ShopCloseButton() {
    SetActive(LD_FIELD(*this, ShopPanel), false);
    // Puts the car model back on view and hides the lines, whichever half of the shop was looked
    // at last.
    if (const GameManager* game = GameManager::instance.get()) {
        SetActive(LD_FIELD(*game, playerModel), true);
        SetActive(LD_FIELD(*game, playerLines), false);
    }
    if (engine::Camera* camera = GameCamera()) {
        engine::Tweens::Field(*camera, &engine::Camera::orthographicSize, CamZoomtoMainOrtho, kShopMoveDuration);
        const engine::Ref<UIManager> self(this);
        // The handler and the car's physics come back on arrival, not at the click, so neither is
        // active while the camera still travels.
        engine::Tweens::Move(camera->transform(), PositionOf(LD_FIELD(*this, CamStartPos)), kShopMoveDuration)
            .OnComplete([self] {
                if (!self) return;
                self->SetViewportHandlerEnabled(true);
                self->SetCarBodyStatic(false);
            });
    }
    engine::Debug::Log("Shop", this);
    SetActive(LD_FIELD(*this, MainMenuPanel), true);
}

// True for the first caller and false for later ones until ReopenWinChoice. The flag is what
// refuses a second choice; the disabled buttons only show it, and either of them may be missing.
bool UIManager::TakeWinChoice() {
    if (winChoiceTaken_) return false;
    winChoiceTaken_ = true;
    for (engine::Button* b : {x2Button.get(), NothanksButton.get()})
        if (b) b->interactable = false;
    return true;
}

// Resets flag and buttons together: buttons alone would look usable while TakeWinChoice kept
// refusing their clicks.
void UIManager::ReopenWinChoice() {
    winChoiceTaken_ = false;
    for (engine::Button* b : {x2Button.get(), NothanksButton.get()})
        if (b) b->interactable = true;
}

void UIManager::NextLevelButton() {
    if (!TakeWinChoice()) return;
    // Runs before CoinAnim because MoveCoins reads the stored balance for its label as soon as it
    // starts.
    if (GameManager* game = Required(LD_STATIC_FIELD(GameManager, instance))) game->UpdateRewards();
    CoinAnim();
}

void UIManager::CoinAnim() {
    if (engine::Button* decline = NothanksButton.get()) decline->interactable = false;
    if (AudioManager* audio = AudioManager::instance.get()) audio->Play("Coins");
    Vibration::CreateOneShot(kCoinsVibrationMs);
    StartCoroutine(MoveCoins());
}

// Launches the coins one by one, kCoinLaunchInterval apart. coinIndex_ is a member and not a local
// because the landing callbacks read it while the loop is still counting.
engine::Coroutine UIManager::MoveCoins() {
    SetText(coinPanelText, std::to_string(StoredCoins()));
    const engine::Vector3 start = PositionOf(LD_FIELD(*this, coinSpawnPos));
    const engine::Vector3 target = PositionOf(LD_FIELD(*this, coinTargetPos));
    if (engine::GameObject* burst = CoinParticles.get())
        engine::Destroy(engine::Instantiate(*burst, WorldPointOf(LD_FIELD(*this, coinSpawnPos)),
                                            engine::QuaternionIdentity()),
                        kCoinBurstLifetime);
    // All coins appear at the spawn point before the first launch. A gap in the list is skipped
    // here but still uses up its launch interval below.
    for (const auto& coin : CoinPrefab)
        if (coin) {
            coin->transform().SetPosition(start);
            coin->SetActive(true);
        }
    // Every landing asks whether the launches have reached the last coin:
    // the first coin to land after that starts the next level, the later
    // landings are refused by LevelManager's guard.
    const engine::Ref<UIManager> self(this);
    // With 5 coins the test passes from coinIndex_ 4 on, when the fifth has been launched, and
    // still holds at 5 after the loop. A coin that lands at index 2 changes nothing.
    const auto landed = [self] {
        if (self && self->coinIndex_ >= static_cast<int>(self->CoinPrefab.size()) - 1) self->OnCompleteTween();
    };
    for (coinIndex_ = 0; coinIndex_ < static_cast<int>(CoinPrefab.size());) {
        if (engine::GameObject* coin = CoinPrefab[static_cast<size_t>(coinIndex_)].get())
            engine::Tweens::Move(coin->transform(), target, kCoinFlight).OnComplete(landed);
        co_await engine::WaitForSeconds{kCoinLaunchInterval};
        ++coinIndex_;
    }
}

void UIManager::OnCompleteTween() {
    if (LevelManager* levels = Required(LD_STATIC_FIELD(LevelManager, instance))) levels->LoadNextLevel();
}

void UIManager::RestartLevelButton() {
    // The ad is optional: without an Ads instance the level restarts all the same, and nothing is
    // logged.
    if (Ads* ads = Ads::instance.get()) ads->Interstitial_Ad();
    if (LevelManager* levels = Required(LD_STATIC_FIELD(LevelManager, instance))) levels->RestartLevel();
}

void UIManager::SkipButtonClicked() {
    // The click only asks Ads; the count reset and the level change are in Skip.
    if (Ads* ads = Required(LD_STATIC_FIELD(Ads, instance))) ads->Skip();
}

void UIManager::Skip() {
    GameManager::skipCount = 0;
    if (LevelManager* levels = Required(LD_STATIC_FIELD(LevelManager, instance))) levels->LoadNextLevel();
}

void UIManager::HintButtonClicked() {
    if (Ads* ads = Required(LD_STATIC_FIELD(Ads, instance))) ads->Hint();
}

void UIManager::GiveHint() {
    const GameManager* game = Required(LD_STATIC_FIELD(GameManager, instance));
    // Without the manager there is neither a hint nor a charge.
    if (!game) return;
    SetActive(LD_FIELD(*game, LvlHint), true);
    GameManager::Coins = engine::Mathf::SubtractSaturated(GameManager::Coins, game->HintPrice);
    // Hidden once used, so the button cannot charge for the same hint twice.
    SetActive(LD_FIELD(*this, HintButton), false);
}

void UIManager::Reward_100() {
    if (Ads* ads = Required(LD_STATIC_FIELD(Ads, instance))) ads->Reward_Ad_100();
}

void UIManager::AddMoney(int money) { GameManager::Coins.Add(money); }

void UIManager::PrivacyPolicy() {
    // An empty address is logged and goes no further, so OpenURL gets only a filled one.
    if (privacyPolicyURL.empty()) {
        engine::Debug::LogError("UIManager.privacyPolicyURL is not set", this);
        return;
    }
    engine::Application::OpenURL(privacyPolicyURL);
}

// Adds the shared vibration and sound to each listed button. The listeners add up, so a second
// call, or a button listed twice, would give double feedback; Start calls this once.
void UIManager::AddAllbuttons() {
    for (const auto& button : buttonsinScene)
        if (engine::Button* b = button.get()) {
            b->onClick.AddListener(&VibrateOnClick);
            b->onClick.AddListener(&SoundOnClick);
        }
}
