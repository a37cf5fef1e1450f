/*
 * Carries a level attempt from its first frame to its win, loss and payout. Start applies the
 * stored car, line and settings to the scene, and the toggles write changes back through
 * SetHaptics and SetSound. A win and a loss exclude each other through LevelWon, levelLost and
 * called, so whichever comes first decides the attempt. The pending reward sits in c until
 * UpdateRewards moves it into the stored Coins. A loss ends in DoListenerLost, which hands over to
 * LevelManager for the reload.
 */
#include "src/game/GameManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Math.h"
#include "engine/core/SubsystemOrder.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "src/ads/gateway/Ads.h"
#include "src/feedback/AudioManager.h"
#include "src/feedback/Vibration.h"
#include "src/game/LevelManager.h"
#include "src/game/LinesDrawer.h"
#include "src/game/PlayerAutoMove.h"
#include "src/game/SceneRefs.h"
#include "src/game/Singleton.h"
#include "src/ui/UIManager.h"

// Invoke finds methods by the names given here, so "Ad" must stay the same as in LevelComplete and
// LevelLost.
LD_COMPONENT(GameManager) {
    t.Field("playerMove", &GameManager::playerMove);
    t.Field("linesDrawer", &GameManager::linesDrawer);
    t.Field("playerModel", &GameManager::playerModel);
    t.Field("playerLines", &GameManager::playerLines);
    t.Field("CarsObjs", &GameManager::CarsObjs);
    t.Field("LineObjs", &GameManager::LineObjs);
    t.Field("lineColors", &GameManager::lineColors);
    t.Field("c", &GameManager::c);
    t.Field("isInGame", &GameManager::isInGame);
    t.Field("x2Rewards", &GameManager::x2Rewards);
    t.Field("ExplPrefab", &GameManager::ExplPrefab);
    t.Field("RewardsPrefab", &GameManager::RewardsPrefab);
    t.Field("ConfettiPrefab", &GameManager::ConfettiPrefab);
    t.Field("playerCamera", &GameManager::playerCamera);
    t.Field("vibration", &GameManager::vibration);
    t.Field("VtoggleOn", &GameManager::VtoggleOn);
    t.Field("VtoggleOff", &GameManager::VtoggleOff);
    t.Field("IsVibrating", &GameManager::IsVibrating);
    t.Field("StoggleOn", &GameManager::StoggleOn);
    t.Field("StoggleOff", &GameManager::StoggleOff);
    t.Field("IsSound", &GameManager::IsSound);
    t.Field("LevelWon", &GameManager::LevelWon);
    t.Field("levelLost", &GameManager::levelLost);
    t.Field("LvlHint", &GameManager::LvlHint);
    t.Field("HintPrice", &GameManager::HintPrice);
    t.Field("called", &GameManager::called);
    t.Method("UpdateCars", &GameManager::UpdateCars);
    t.Method("UpdateLines", &GameManager::UpdateLines);
    t.Method("InitializeHaptics", &GameManager::InitializeHaptics);
    t.Method("InitializeSound", &GameManager::InitializeSound);
    t.Method("SetHaptics", &GameManager::SetHaptics);
    t.Method("SetSound", &GameManager::SetSound);
    t.Method("SetInGameOn", &GameManager::SetInGameOn);
    t.Method("SetInGameOff", &GameManager::SetInGameOff);
    t.Method("LevelComplete", &GameManager::LevelComplete);
    t.Method("LevelLost", &GameManager::LevelLost);
    t.Method("DoListenerLost", &GameManager::DoListenerLost);
    t.Method("AddMoney", &GameManager::AddMoney);
    t.Method("CheckX2Reward", &GameManager::CheckX2Reward);
    t.Method("_2XReward", &GameManager::_2XReward);
    t.Method("UpdateRewards", &GameManager::UpdateRewards);
    t.Method("Ad", &GameManager::Ad);
    t.ExecutionOrder(engine::SubsystemOrder::GameState);
}

// One slot per thread: code on another thread does not see the object that Awake registers.
thread_local engine::Ref<GameManager> GameManager::instance;

void GameManager::Awake() { TakeInstance(instance, *this); }

void GameManager::Start() {
    if (engine::GameObject* lines = playerLines.get()) lines->SetActive(false);
    // Tests for a stored value instead of comparing the balance, since an unset key reads as 50
    // and 0 is a balance a player can reach. A new player gets 100 written; one who has spent down
    // to 0 keeps 0.
    if (!Coins.IsStored()) Coins = kStartingCoins;
    vibration = GetComponent<Vibration>();
    // A scene may name the motor itself; the one found in the scene wins.
    if (PlayerAutoMove* found = engine::FindObjectOfType<PlayerAutoMove>()) playerMove = found;
    isInGame = false;
    UpdateCars();
    UpdateLines();
    InitializeHaptics();
    InitializeSound();
}

// Hides the whole list first so that at most one car ends up shown, whichever was active before.
// Empty entries are skipped. A negative index, as for an empty list, leaves the cars hidden.
void GameManager::UpdateCars() {
    for (const auto& car : CarsObjs)
        if (car) car->SetActive(false);
    const int index = SelectedCar.CheckedIndex(static_cast<int>(CarsObjs.size()), "car skins");
    if (index >= 0) SetActive(LD_ELEMENT(*this, CarsObjs, CarsObjs[static_cast<size_t>(index)]), true);
}

void GameManager::UpdateLines() {
    // The index is checked against lineColors, so LineObjs, a separate list, needs its own bounds
    // test below. With 5 colours, 3 objects and index 4, the colour is set and no line object is
    // shown.
    const int index = SelectedLine.CheckedIndex(static_cast<int>(lineColors.size()), "line colours");
    if (index >= 0) {
        if (LinesDrawer* drawer = Required(LD_FIELD(*this, linesDrawer)))
            drawer->lineColor = lineColors[static_cast<size_t>(index)];
    }
    for (const auto& line : LineObjs)
        if (line) line->SetActive(false);
    if (index >= 0 && static_cast<size_t>(index) < LineObjs.size())
        SetActive(LD_ELEMENT(*this, LineObjs, LineObjs[static_cast<size_t>(index)]), true);
}

namespace {

// Mirrors a stored on/off setting into its flag and switches the matching
// toggle on; any other stored value changes nothing. The other toggle of the
// pair is switched off silently: the pair's group cannot do it while the
// settings panel is hidden, and its binding would store the opposite value.
void ShowSetting(int stored, bool& mirror, const engine::Ref<engine::Toggle>& on,
                 const engine::Ref<engine::Toggle>& off) {
    if (stored != 0 && stored != 1) return;
    // A stored 0 gives mirror false, so the off toggle is switched on and the on toggle is cleared
    // silently; a stored 1 does the reverse.
    mirror = stored == 1;
    const engine::Ref<engine::Toggle>& shown = mirror ? on : off;
    const engine::Ref<engine::Toggle>& other = mirror ? off : on;
    if (shown) shown->SetIsOn(true);
    if (other) other->SetIsOnWithoutNotify(false);
}

}  // namespace

void GameManager::InitializeHaptics() { ShowSetting(Haptic, IsVibrating, VtoggleOn, VtoggleOff); }

void GameManager::InitializeSound() {
    ShowSetting(Sounds, IsSound, StoggleOn, StoggleOff);
    // The toggle only reports a change of its own state, so a stored "off"
    // must reach the sources even when the off toggle was already on.
    const int stored = Sounds;
    if (stored == 0 || stored == 1) MuteSounds(stored == 0);
}

// Stores the value first and then sets the flag from what the store returns. A value other than 0
// or 1 leaves IsVibrating as it was, matching how ShowSetting treats it at the next start.
void GameManager::SetHaptics(int h) {
    Haptic = h;
    const int stored = Haptic;
    if (stored == 1) IsVibrating = true;
    else if (stored == 0) IsVibrating = false;
}

// Works like SetHaptics but also mutes or unmutes the sources at once, so the change is heard
// without a reload.
void GameManager::SetSound(int s) {
    Sounds = s;
    const int stored = Sounds;
    if (stored == 1) {
        IsSound = true;
        MuteSounds(false);
    } else if (stored == 0) {
        IsSound = false;
        MuteSounds(true);
    }
}

// Reaches the sources on the AudioManager's own object; sources on other objects keep their state.
// Without an AudioManager there is nothing to do.
void GameManager::MuteSounds(bool mute) {
    AudioManager* audio = AudioManager::instance.get();
    if (!audio) return;
    for (engine::AudioSource* source : audio->gameObject().GetComponents<engine::AudioSource>()) source->mute = mute;
}

void GameManager::SetInGameOn() { isInGame = true; }

void GameManager::SetInGameOff() { isInGame = false; }

// Refused after a loss. LevelWinTrigger has already set LevelWon by the time its delayed call
// arrives here; setting it again covers a direct call.
void GameManager::LevelComplete() {
    if (levelLost) return;
    Invoke("Ad", 1.0f);
    if (AudioManager* audio = AudioManager::instance.get()) audio->Stop("Car");
    LevelWon = true;
    if (UIManager* ui = Required(LD_STATIC_FIELD(UIManager, instance))) ui->UILevelComplete();
}

// The called flag lets several hazards hit in one attempt yet start a single loss flow. LevelWon
// is set on arrival, so a crash during the seconds before LevelComplete does not turn the win into
// a loss.
void GameManager::LevelLost() {
    if (called || LevelWon) return;
    Invoke("Ad", 1.0f);
    called = true;
    levelLost = true;
    if (UIManager* ui = Required(LD_STATIC_FIELD(UIManager, instance)))
        SetActive(LD_FIELD(*ui, FadeToBalckPanel), true);
}

void GameManager::DoListenerLost() {
    // The reload follows after LevelManager's delay of 0.5 s, so the motor is disabled and the car
    // sound stopped first.
    if (PlayerAutoMove* move = playerMove.get()) move->SetEnabled(false);
    if (AudioManager* audio = AudioManager::instance.get()) audio->Stop("Car");
    // Kept in the store, so the count survives the reload that resets the other fields.
    skipCount.Add(1);
    if (LevelManager* levels = Required(LD_STATIC_FIELD(LevelManager, instance))) levels->RestartLevel();
}

// Saturating, so a reward near the int limit stays there and does not wrap to a negative amount.
void GameManager::AddMoney(int money) { c = engine::Mathf::AddSaturated(c, money); }

void GameManager::CheckX2Reward() {
    // The connection and the gateway are checked before TakeWinChoice, so a tap made offline never
    // reaches the win choice. Without a UIManager the request goes ahead unasked.
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) return;
    Ads* ads = Required(LD_STATIC_FIELD(Ads, instance));
    if (!ads) return;
    if (UIManager* ui = UIManager::instance.get(); ui && !ui->TakeWinChoice()) return;
    ads->Reward_Ad_Multiply();
}

void GameManager::_2XReward() {
    // Must come before UpdateRewards, which works out its target from c: a reward of 50 becomes
    // 100 here and 100 is paid. The payout does not depend on the UIManager being there.
    c = engine::Mathf::MultiplySaturated(c, 2);
    UIManager* ui = Required(LD_STATIC_FIELD(UIManager, instance));
    if (ui) {
        if (engine::Button* x2 = Required(LD_FIELD(*ui, x2Button))) x2->gameObject().SetActive(false);
        ui->CoinAnim();
    }
    UpdateRewards();
}

void GameManager::UpdateRewards() {
    // Bound to no object: the tween outlives a scene reload, so the whole
    // reward is always stored even when the next level loads meanwhile.
    const int to = engine::Mathf::AddSaturated(Coins, c);
    // With 100 coins and c at 50 the target is fixed at 150, and the tween takes one second to get
    // there. Each step writes to the store, so readers of Coins see the balance climb.
    engine::Tweens::To<int>([] { return Coins.Get(); }, [](int value) { Coins = value; }, to, 1.0f);
}

// Invoked by name one second after a win or a loss. Without a gateway both flows go on with no ad.
void GameManager::Ad() {
    Ads* ads = Ads::instance.get();
    if (!ads) return;
    ads->Interstitial_Ad();
    ads->Load_Interstitial_Ad();
}
