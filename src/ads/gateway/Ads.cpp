#include "src/ads/gateway/Ads.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeBuilder.h"
#include "src/ads/adapters/SdkAdapters.h"
#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"
#include "src/game/SceneRefs.h"
#include "src/game/Singleton.h"
#include "src/ui/UIManager.h"

LD_COMPONENT(Ads) {
    t.Method("Banner_Ad", &Ads::Banner_Ad);
    t.Method("Load_Interstitial_Ad", &Ads::Load_Interstitial_Ad);
    t.Method("Interstitial_Ad", &Ads::Interstitial_Ad);
    t.Method("Button_Interstitial", &Ads::Button_Interstitial);
    t.Method("Reward_Ad_100", &Ads::Reward_Ad_100);
    t.Method("Skip", &Ads::Skip);
    t.Method("Hint", &Ads::Hint);
    t.Method("Reward_Ad_Multiply", &Ads::Reward_Ad_Multiply);
}

thread_local engine::Ref<Ads> Ads::instance;

namespace {

KXutils* Hub() { return KXutils::instance.get(); }

// A flow's callback, made on its first use and kept for the process: the hub
// tells callbacks apart by identity, so every start of a flow must hand over
// the same one.
template <void (*Effect)()>
const KXutils::RewardVideoCallback& FlowCallback() {
    static const KXutils::RewardVideoCallback callback = [](bool rewarded) {
        if (rewarded) Effect();
    };
    return callback;
}

void AddHundredCoins() {
    if (UIManager* ui = Required(LD_STATIC_FIELD(UIManager, instance))) ui->AddMoney(100);
}
void SkipLevel() {
    if (UIManager* ui = Required(LD_STATIC_FIELD(UIManager, instance))) ui->Skip();
}
void ShowHint() {
    if (UIManager* ui = Required(LD_STATIC_FIELD(UIManager, instance))) ui->GiveHint();
}
// The x2 offer pays the attempt that asked for it: a video that closes after
// that scene was reloaded pays nothing into the next level.
engine::Ref<GameManager>& X2Payee() {
    thread_local engine::Ref<GameManager> payee;  // per simulation, like the singletons
    return payee;
}

const KXutils::RewardVideoCallback& DoubleRewardCallback() {
    static const KXutils::RewardVideoCallback callback = [](bool rewarded) {
        GameManager* game = X2Payee().get();
        X2Payee().Reset();
        if (!game) return;
        if (rewarded) game->_2XReward();
        else if (UIManager* ui = UIManager::instance.get()) ui->ReopenWinChoice();
    };
    return callback;
}

}  // namespace

void Ads::Awake() {
    Load_Interstitial_Ad();
    if (!TakeInstance(instance, *this)) return;
    if (!Hub())
        engine::Debug::LogWarning(
            "Ads: no SDK hub (KXutils) is live, so no advertisement can be shown; "
            "start from the loading scene",
            this);
}

void Ads::OnEnable() { Load_Interstitial_Ad(); }

void Ads::Banner_Ad() {
    if (KXutils* hub = Hub()) hub->showBannerAd();
}

void Ads::Load_Interstitial_Ad() {
    if (KXutils* hub = Hub()) hub->LoadInterstitialAD();
}

void Ads::Interstitial_Ad() {
    engine::Debug::Log("Interstitial Ad", this);
    if (KXutils* hub = Hub()) hub->ShowInterstitialAD();
    Load_Interstitial_Ad();
}

void Ads::Button_Interstitial() {
    if (LevelManager::levelIndex < kButtonInterstitialFromLevel) return;
    engine::Debug::Log("Ads before sector 1", this);
    if (KXutils* hub = Hub()) hub->ShowInterstitialAD();
}

void Ads::ShowRewardedVideo(const KXutils::RewardVideoCallback& callback) {
    if (KXutils* hub = Hub()) hub->ShowRewardedVideo(callback);
    else engine::Debug::Log("rewarded Video Not available");
}

void Ads::Reward_Ad_100() { ShowRewardedVideo(FlowCallback<&AddHundredCoins>()); }
void Ads::Skip() { ShowRewardedVideo(FlowCallback<&SkipLevel>()); }
void Ads::Hint() { ShowRewardedVideo(FlowCallback<&ShowHint>()); }
void Ads::Reward_Ad_Multiply() {
    // No video to show: nothing will call back, so the win panel's choice
    // stays open.
    const bool showing = Hub() && SdkAdapters::Mediation().IsRewardedVideoAvailable();
    X2Payee() = GameManager::instance;
    ShowRewardedVideo(DoubleRewardCallback());
    if (!showing)
        if (UIManager* ui = UIManager::instance.get()) ui->ReopenWinChoice();
}
