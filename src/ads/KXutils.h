#pragma once
// The SDK hub: the one component through which the game reaches the outside
// SDKs. It lives in the loading scene and survives scene loads. At start-up it
// starts the ad-mediation, push, attribution and (when configured) social
// SDKs and loads the next scene 3 s later; afterwards it wraps the ad
// operations for the ad gateway `Ads`, logs every ad-mediation event, records
// analytics ad events and pays the pending reward when a rewarded video closes.
//
// Rewarded flow: ShowRewardedVideo stores the callback as pending (replacing
// any other); the rewarded-video closed event calls it once with true and
// clears it, whether or not the video was watched to its end. The started
// event starts an analytics timer that app pauses pause and the closed event
// stops, recording a timed show event.
//
// Every SDK event reaches the hub on the main thread, on a frame after the
// call that caused it (see sdk::AdMediationSdk).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "sdk/interfaces/AdMediationSdk.h"
#include "sdk/interfaces/AnalyticsSdk.h"
#include "sdk/interfaces/AttributionSdk.h"
#include "sdk/interfaces/PushSdk.h"

class KXutils : public engine::Behaviour {
public:
    enum class Bannertype : int32_t { Banner = 0, Large = 1, Rectangle = 2, Smart = 3 };
    enum class BannerPos : int32_t { Top = 0, Bottom = 1 };

    // A callable taking one bool `rewarded`. Copies share one target, so a
    // callback keeps its identity wherever it is stored (== compares targets);
    // an empty callback is "no callback".
    class RewardVideoCallback {
    public:
        RewardVideoCallback() = default;
        RewardVideoCallback(std::nullptr_t) {}
        template <class F>
        requires(std::is_invocable_v<F&, bool> && !std::is_same_v<std::decay_t<F>, RewardVideoCallback>)
            RewardVideoCallback(F f)
            : target_(std::make_shared<const std::function<void(bool)>>(std::move(f))) {}

        void operator()(bool rewarded) const {
            if (target_ && *target_) (*target_)(rewarded);
        }
        explicit operator bool() const { return target_ != nullptr; }
        bool operator==(const RewardVideoCallback& other) const { return target_ == other.target_; }

    private:
        std::shared_ptr<const std::function<void(bool)>> target_;
    };

    // Placement of every analytics ad event and key of the rewarded-video timer.
    static constexpr const char* kAdPlacement = "[AD_PLACEMENT_OR_UNIT_ID]";

    // The live hub.
    static thread_local engine::Ref<KXutils> instance;

    // Settings (scene data).
    std::string MediationApp_ID;
    Bannertype BannerAD_Type = Bannertype::Banner;
    BannerPos BannerAD_Pos = BannerPos::Top;
    std::string Push_ID;
    std::string AttributionDev_ID;
    std::string App_ID;
    bool IsDebug = false;
    bool GetConversionData = false;
    bool Start_Social = false;
    std::string ShareLink;
    std::string ShareDescription1;
    std::string ShareDescription2;
    // The mediation network named in every analytics ad event.
    std::string AdNetworkName;

    // Run time.
    std::optional<std::string> currentRewardedVideoPlacement;  // the running timer's key
    RewardVideoCallback RewardSuccessEvent;                    // the pending reward

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    // Ad operations.
    void showBannerAd();
    void hideBannerAD();
    void displayBannerAD();
    void destroyBannerAD();
    void LoadInterstitialAD();
    void ShowInterstitialAD();
    void showOfferWallAD();
    void ShowRewardedVideo(RewardVideoCallback SuccessCallback);
    void VideoWatchedSuccessfully(bool isRewarded);

    // Social operations (scene bindings only).
    void SocialLogin();
    void SocialLogout();
    void SocialShare();
    void GetfriendsPlaying();

    // Conversion-data callbacks: handed to the attribution SDK's log.
    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);

    // Opened push notifications need nothing from the game.
    static void PushNotificationOpened(const sdk::OpenedNotification& result);

private:
    friend struct KXutilsRegistration;

    void Insitialize_SDKS();
    void Mediation_Events();
    void LoadNextScene();
    void RecordAdEvent(sdk::AdAction action, sdk::AdType type, std::optional<int64_t> durationMs = std::nullopt);
    void PayPendingReward(bool rewarded);

    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const sdk::AdError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const sdk::AdError& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void BannerAdLoadedEvent();
    void BannerAdLoadFailedEvent(const sdk::AdError& error);
    void BannerAdClickedEvent();
    void BannerAdScreenPresentedEvent();
    void BannerAdScreenDismissedEvent();
    void BannerAdLeftApplicationEvent();
    void OfferwallClosedEvent();
    void OfferwallOpenedEvent();
    void OfferwallShowFailedEvent(const sdk::AdError& error);
    void OfferwallAdCreditedEvent(const sdk::OfferwallCredits& credits);
    void GetOfferwallCreditsFailedEvent(const sdk::AdError& error);
    void OfferwallAvailableEvent(bool available);
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClickedEvent(const sdk::AdPlacement& placement);
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const sdk::AdPlacement& placement);
    void RewardedVideoAdShowFailedEvent(const sdk::AdError& error);

    // Stands for this component as the attribution SDK's listener; the SDK
    // holds it weakly, so it dies with the hub.
    std::shared_ptr<sdk::ConversionDataListener> conversionListener_;
};
