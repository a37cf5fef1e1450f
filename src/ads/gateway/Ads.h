#pragma once
// The game's one way to advertisements: interstitials after wins, losses and
// restarts, and the rewarded flows (100 coins, skip, hint, x2 reward).
//
// Every request goes to the SDK hub KXutils, which lives in the loading scene
// and outlasts every game scene. A rewarded flow hands the hub its callback;
// the hub calls it once when the rewarded video closes, and the callback
// applies the flow's effect only for `rewarded` true. There is one callback
// per flow for the life of the process: it holds no state and acts on the
// singletons live when it runs, so a flow started before a scene reload pays
// into the reloaded scene.
//
// Interstitials have no cap or timer: whether one shows depends only on the
// ad network having one ready; the game never waits for it.
//
// Without a live hub (a game scene started on its own) no advertisement is
// available: interstitials show nothing and a rewarded flow logs
// "rewarded Video Not available", as the hub does when it has none.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "src/ads/KXutils.h"

class Ads : public engine::Behaviour {
public:
    // The live gateway of the game scene; a second one removes itself.
    static thread_local engine::Ref<Ads> instance;

    // A banner of the hub's configured size and edge.
    void Banner_Ad();
    void Load_Interstitial_Ad();
    // Logs "Interstitial Ad", shows an interstitial if one is ready, then
    // requests the next one.
    void Interstitial_Ad();
    // For scene bindings: an interstitial only from stored level index 5 on.
    void Button_Interstitial();

    // Rewarded flows and the effect each one grants.
    void Reward_Ad_100();       // UIManager::AddMoney(100)
    void Skip();                // UIManager::Skip
    void Hint();                // UIManager::GiveHint
    void Reward_Ad_Multiply();  // GameManager::_2XReward

    void Awake() override;
    void OnEnable() override;

    // The level index from which Button_Interstitial shows an interstitial.
    static constexpr int kButtonInterstitialFromLevel = 5;

private:
    static void ShowRewardedVideo(const KXutils::RewardVideoCallback& callback);
};
