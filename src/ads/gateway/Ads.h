#pragma once
// The game's one way to advertisements: interstitials after wins, losses and
// restarts, and the rewarded flows (100 coins, skip, hint, x2 reward) whose
// effect runs only when a watched advertisement reports a reward.
//
// No advertisement SDK is wired to the gateway yet, so no advertisement is
// ever available: an interstitial shows nothing, and a rewarded flow logs
// "rewarded Video Not available" and grants nothing. The flows' callbacks
// are made and cached already, each acting on the singletons live when it
// runs, ready for the SDK hub to call.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Ads : public engine::Behaviour {
public:
    // What a rewarded advertisement reports when it closes.
    using RewardCallback = std::function<void(bool rewarded)>;

    static engine::Ref<Ads> instance;

    // Logs "Interstitial Ad", shows an interstitial if one is ready, then
    // requests the next one.
    void Interstitial_Ad();
    void Load_Interstitial_Ad();
    // Rewarded flows; each effect needs `rewarded` to be true.
    void Reward_Ad_Multiply();  // GameManager::_2XReward
    void Skip();                // UIManager::Skip
    void Hint();                // UIManager::GiveHint
    void Reward_Ad_100();       // UIManager::AddMoney(100)

    void Awake() override;
    void OnEnable() override;

private:
    // Hands the callback to the advertisement SDK; none is wired, so no
    // advertisement is shown and the callback is never called.
    static void ShowRewardedVideo(const RewardCallback& callback);
    static const RewardCallback& Cached(RewardCallback& slot, void (*effect)());
};
