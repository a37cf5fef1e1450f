#include "src/ads/gateway/Ads.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeBuilder.h"
#include "src/game/Singleton.h"
#include "src/game/GameManager.h"
#include "src/ui/UIManager.h"

LD_COMPONENT(Ads) {
    t.Method("Interstitial_Ad", &Ads::Interstitial_Ad);
    t.Method("Load_Interstitial_Ad", &Ads::Load_Interstitial_Ad);
    t.Method("Reward_Ad_Multiply", &Ads::Reward_Ad_Multiply);
    t.Method("Skip", &Ads::Skip);
    t.Method("Hint", &Ads::Hint);
    t.Method("Reward_Ad_100", &Ads::Reward_Ad_100);
}

engine::Ref<Ads> Ads::instance;

namespace {

// One callback per flow for the life of the process.
Ads::RewardCallback multiplyReward, skipReward, hintReward, coinsReward;

}  // namespace

void Ads::Awake() {
    Load_Interstitial_Ad();
    TakeInstance(instance, *this);
}

void Ads::OnEnable() { Load_Interstitial_Ad(); }

void Ads::Interstitial_Ad() {
    engine::Debug::Log("Interstitial Ad", this);
    // No interstitial is ever ready without an SDK: nothing to show.
    Load_Interstitial_Ad();
}

void Ads::Load_Interstitial_Ad() {
    // Nothing to load from until the SDK hub is wired.
}

const Ads::RewardCallback& Ads::Cached(RewardCallback& slot, void (*effect)()) {
    if (!slot)
        slot = [effect](bool rewarded) {
            if (rewarded) effect();
        };
    return slot;
}

void Ads::ShowRewardedVideo(const RewardCallback&) { engine::Debug::Log("rewarded Video Not available"); }

void Ads::Reward_Ad_Multiply() {
    ShowRewardedVideo(Cached(multiplyReward, [] {
        if (GameManager* game = GameManager::instance.get()) game->_2XReward();
    }));
}

void Ads::Skip() {
    ShowRewardedVideo(Cached(skipReward, [] {
        if (UIManager* ui = UIManager::instance.get()) ui->Skip();
    }));
}

void Ads::Hint() {
    ShowRewardedVideo(Cached(hintReward, [] {
        if (UIManager* ui = UIManager::instance.get()) ui->GiveHint();
    }));
}

void Ads::Reward_Ad_100() {
    ShowRewardedVideo(Cached(coinsReward, [] {
        if (UIManager* ui = UIManager::instance.get()) ui->AddMoney(100);
    }));
}
