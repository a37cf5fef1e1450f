#pragma once
// The ad-mediation SDK of desktop runs: house ads served by a local network.
// It keeps what the game passed at start-up, serves interstitials, rewarded
// videos, banners and an offerwall as plain view state (HouseAdView) and
// raises the SDK's events through the SdkDispatcher, so every handler runs
// on the main thread on a later frame, in the order the events happened.
//
// The ad lifecycle, as phone SDKs have it:
//   interstitial  LoadInterstitial -> ready after interstitialLoadSeconds
//                 (ready event) or a load failure; ShowInterstitial -> opened,
//                 show succeeded; closing -> closed. A shown ad must be loaded
//                 again.
//   rewarded      available right after Init (availability event); Show ->
//                 opened, started; when the countdown ends -> ended, rewarded;
//                 closing -> closed (also when closed early, then without
//                 ended and rewarded); the next one loads by itself.
//   banner        one at a time; LoadBanner -> loaded after bannerLoadSeconds
//                 or a load failure; hide, display and destroy act at once.
//   offerwall     availability event at Init; Show -> opened; each completed
//                 offer -> credited; closing -> closed.
// Fill follows the FillMode; with no network reachable nothing fills. Every
// failure raises the matching error event with a code (MediationErrors.h) and
// a description. Overlays play on unscaled time; with autoClose (the
// default, for headless runs) they close themselves when their time is up.
// With drawOnScreen (the default) Init also makes the HouseAdCanvas that
// draws the view and takes the player's taps.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "sdk/interfaces/AdMediationSdk.h"
#include "sdk/mediation/FillPolicy.h"
#include "sdk/mediation/HouseAdView.h"
#include "sdk/mediation/MediationSettings.h"

namespace engine {
class Runtime;
}

namespace sdk {

class HouseAdCanvas;

class LocalAdMediation final : public engine::Subsystem, public AdMediationSdk {
public:
    // The ad units the network serves, as Init names them.
    static constexpr const char* kRewardedVideo = "rewardedvideo";
    static constexpr const char* kInterstitial = "interstitial";
    static constexpr const char* kOfferwall = "offerwall";
    static constexpr const char* kBanner = "banner";

    explicit LocalAdMediation(engine::Runtime& runtime);

    // The current runtime's network, created on first use.
    static LocalAdMediation& Current();

    // AdMediationSdk
    void SetMetaData(const std::string& key, const std::string& value) override;
    void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
    void ValidateIntegration() override;
    void SetClientSideCallbacks(bool enabled) override;
    MediationEvents& Events() override { return events_; }
    void LoadBanner(BannerSize size, BannerPosition position) override;
    void HideBanner() override;
    void DisplayBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() override { return interstitial_ == LoadState::Ready; }
    void ShowInterstitial() override;
    void ShowOfferwall() override;
    bool IsRewardedVideoAvailable() override { return rewardedAvailable_; }
    void ShowRewardedVideo() override;

    // Steering (command line, tests).
    void SetFillMode(FillMode mode) { fill_.SetMode(mode); }
    FillMode fillMode() const { return fill_.mode(); }
    void SetSettings(MediationSettings settings) { settings_ = std::move(settings); }
    const MediationSettings& settings() const { return settings_; }

    // The player's taps on what the view shows.
    void PressClose();     // the overlay's close button
    void PressAd();        // the overlay's ad itself (a click)
    void PressBanner();    // a click on the banner: it opens its landing page and comes back
    void CompleteOffer();  // one offer of the offerwall done: credits
    // Asks for the offerwall credits earned so far (answered by the credited event).
    void GetOfferwallCredits();

    // What the game passed, for checks.
    const HouseAdView& view() const { return view_; }
    // What draws the view; missing before Init or without drawOnScreen.
    HouseAdCanvas* canvas() const { return canvas_.get(); }
    bool initialised() const { return initialised_; }
    const std::string& appKey() const { return appKey_; }
    const std::vector<std::string>& adUnits() const { return adUnits_; }
    const std::vector<std::pair<std::string, std::string>>& metaData() const { return metaData_; }
    bool integrationValidated() const { return integrationValidated_; }
    bool clientSideCallbacks() const { return clientSideCallbacks_; }
    // The placement rewarded videos grant.
    static AdPlacement RewardedPlacement();

    void PreUpdate() override;

private:
    enum class LoadState { Idle, Loading, Ready };

    template <class... Args, class... Values>
    void Post(SdkEvent<Args...> MediationEvents::*event, Values... values);
    // The error that stops a request for `unit`, if any: not initialised,
    // unit not initialised.
    std::optional<AdError> UnitProblem(const char* unit) const;
    // The error that stops showing an ad of `unit`: the unit's problem, none
    // loaded (described as noFillText), or another ad on screen.
    std::optional<AdError> ShowProblem(const char* unit, bool loaded, const char* noFillText) const;
    // The error when the network has nothing for a request (no internet, no fill).
    std::optional<AdError> NoFill();
    void OpenOverlay(OverlayKind kind, const char* creative, float seconds);
    void CloseOverlay();
    void LoadRewarded(double delay);
    void SetRewardedAvailable(bool available);
    void PublishImpression(const char* adUnit, const std::string& placement);

    engine::Runtime& runtime_;
    MediationEvents events_;
    FillPolicy fill_;
    MediationSettings settings_;
    HouseAdView view_;
    engine::Ref<HouseAdCanvas> canvas_;

    std::vector<std::pair<std::string, std::string>> metaData_;
    std::string appKey_;
    std::vector<std::string> adUnits_;
    bool initialised_ = false;
    bool integrationValidated_ = false;
    bool clientSideCallbacks_ = false;

    LoadState interstitial_ = LoadState::Idle;
    bool rewardedAvailable_ = false;
    bool rewardedLoading_ = false;
    bool offerwallAvailable_ = false;
    int totalCredits_ = 0;
    uint64_t bannerGeneration_ = 0;  // a newer load or a destroy cancels a pending load
    bool bannerHidden_ = false;
};

}  // namespace sdk
