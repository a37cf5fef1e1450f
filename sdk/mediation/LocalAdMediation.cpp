/*
 * Plays an ad network inside the game: requests are checked, loads are answered after a delay from
 * settings_, and ads are shown by changing view_. Calls change state at once but queue their
 * events on the SdkDispatcher, so a getter can be ahead of the event that reports it; callbacks
 * the dispatcher already runs raise their events directly. Init must succeed first, because
 * UnitProblem turns away requests for units it did not accept. The three full-screen kinds share
 * one overlay, which PreUpdate times and CloseOverlay ends. Banners run beside it with their own
 * generation counter.
 */
#include "sdk/mediation/LocalAdMediation.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "sdk/common/ImpressionFeed.h"
#include "sdk/common/SdkDispatcher.h"
#include "sdk/interfaces/AnalyticsSdk.h"
#include "sdk/mediation/HouseAdCanvas.h"
#include "sdk/mediation/MediationErrors.h"

namespace sdk {

namespace {

constexpr const char* kKnownUnits[] = {LocalAdMediation::kRewardedVideo, LocalAdMediation::kInterstitial,
                                       LocalAdMediation::kOfferwall, LocalAdMediation::kBanner};

// Compares the text exactly, so a different case counts as unknown.
bool IsKnownUnit(const std::string& unit) {
    return std::any_of(std::begin(kKnownUnits), std::end(kKnownUnits), [&](const char* u) { return unit == u; });
}

BannerState MakeBanner(BannerSize size, BannerPosition position, bool visible) {
    BannerState b;
    b.size = size;
    b.position = position;
    b.visible = visible;
    switch (size) {
        case BannerSize::Banner: b.widthDp = 320, b.heightDp = 50; break;
        case BannerSize::Large: b.widthDp = 320, b.heightDp = 90; break;
        case BannerSize::Rectangle: b.widthDp = 300, b.heightDp = 250; break;
        // HouseAdCanvas goes by fullWidth here and does not read the width.
        case BannerSize::Smart: b.fullWidth = true, b.widthDp = 0, b.heightDp = 50; break;
    }
    b.creative = std::string("house/banner-") + BannerSizeName(size);
    return b;
}

}  // namespace

LocalAdMediation::LocalAdMediation(engine::Runtime& runtime) : runtime_(runtime) {}

LocalAdMediation& LocalAdMediation::Current() { return engine::Runtime::Current().GetSubsystem<LocalAdMediation>(); }

AdPlacement LocalAdMediation::RewardedPlacement() { return {"DefaultRewardedVideo", "Virtual Item", 1}; }

// Takes the event as a member pointer and copies the values into the queued call, so handlers get
// them as they were when posted, whatever has changed since. The call also holds `this`, so the
// network must still exist when it runs.
template <class... Args, class... Values>
void LocalAdMediation::Post(SdkEvent<Args...> MediationEvents::*event, Values... values) {
    runtime_.GetSubsystem<SdkDispatcher>().Post([this, event, values...] { (events_.*event).Raise(values...); });
}

// ---- start-up -----------------------------------------------------------------

void LocalAdMediation::SetMetaData(const std::string& key, const std::string& value) {
    if (initialised_) engine::Debug::LogWarning("mediation: meta-data \"" + key + "\" set after Init has no effect");
    // Pairs are appended in call order: a repeated key keeps both entries, and a late pair is
    // still recorded for metaData().
    metaData_.emplace_back(key, value);
}

void LocalAdMediation::Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
    if (initialised_) {
        engine::Debug::LogWarning("mediation: Init called again; the first initialisation stays");
        return;
    }
    // Leaves initialised_ false, so a later call with a key can still succeed.
    if (appKey.empty()) {
        engine::Debug::LogError("mediation: Init failed: the app key is empty; no ads will be served");
        return;
    }
    appKey_ = appKey;
    adUnits_.clear();
    for (const std::string& unit : adUnits) {
        if (IsKnownUnit(unit)) adUnits_.push_back(unit);
        else engine::Debug::LogWarning("mediation: unknown ad unit \"" + unit + "\" ignored");
    }
    // Set before the unit checks below, since UnitProblem reports every unit as not initialised
    // until then.
    initialised_ = true;
    if (settings_.drawOnScreen && !canvas_) {
        engine::GameObject* go = engine::GameObject::Create("House Ads");
        engine::DontDestroyOnLoad(go);
        canvas_ = go->AddComponent<HouseAdCanvas>();
    }
    // No problem means the unit was asked for. The first availability is posted even when it is
    // false, and an unfilled start goes on to retry through LoadRewarded.
    if (!UnitProblem(kRewardedVideo)) {
        const bool filled = !NoFill();
        SetRewardedAvailable(filled);
        if (!filled) LoadRewarded(settings_.retrySeconds);
    }
    // The offerwall's fill is drawn once, here, and ShowOfferwall relies on that answer from then
    // on.
    if (!UnitProblem(kOfferwall)) {
        offerwallAvailable_ = !NoFill();
        Post(&MediationEvents::offerwallAvailable, offerwallAvailable_);
    }
}

void LocalAdMediation::ValidateIntegration() {
    // Records that the check was run, whether or not it finds problems.
    integrationValidated_ = true;
    std::vector<std::string> problems;
    if (!initialised_) problems.push_back("Init has not succeeded");
    // Units are looked at only after a successful Init; before it, the single line above stands
    // for all of them. An Init with just the banner and interstitial units gives two warnings, for
    // the rewarded video and the offerwall.
    for (const char* unit : kKnownUnits)
        if (initialised_ && UnitProblem(unit))
            problems.push_back(std::string("ad unit \"") + unit + "\" not initialised");
    if (problems.empty()) {
        engine::Debug::Log("mediation: integration check passed (app key " + appKey_ + ", " +
                           std::to_string(adUnits_.size()) + " ad units)");
        return;
    }
    for (const std::string& p : problems) engine::Debug::LogWarning("mediation: integration check: " + p);
}

void LocalAdMediation::SetClientSideCallbacks(bool enabled) { clientSideCallbacks_ = enabled; }

// ---- fill -----------------------------------------------------------------------

std::optional<AdError> LocalAdMediation::UnitProblem(const char* unit) const {
    if (!initialised_) return AdError{mediation_error::kNotInitialised, "Init has not succeeded"};
    if (std::find(adUnits_.begin(), adUnits_.end(), unit) == adUnits_.end())
        return AdError{mediation_error::kNotInitialised, std::string("the ") + unit + " ad unit was not initialised"};
    return std::nullopt;
}

std::optional<AdError> LocalAdMediation::ShowProblem(const char* unit, bool loaded, const char* noFillText) const {
    // The order decides which error the game sees. A second ShowRewardedVideo while one plays gets
    // kNoFill, because showing has already used up the loaded video; a second ShowOfferwall gets
    // kAdShowing, because its availability stays.
    if (auto problem = UnitProblem(unit)) return problem;
    if (!loaded) return AdError{mediation_error::kNoFill, noFillText};
    if (view_.overlay) return AdError{mediation_error::kAdShowing, "Show failed: another ad is on screen"};
    return std::nullopt;
}

std::optional<AdError> LocalAdMediation::NoFill() {
    // Checked before the policy, so an offline request takes no draw from the flaky sequence. Each
    // online call may take one, so ask once per request and keep the answer.
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable)
        return AdError{mediation_error::kNoInternet, "No internet connection"};
    if (!fill_.Fills()) return AdError{mediation_error::kNoFill, "No ads to show"};
    return std::nullopt;
}

void LocalAdMediation::PublishImpression(const char* adUnit, const std::string& placement) {
    Impression impression{adUnit, settings_.networkName, placement, 0.0};
    // Queued like the events, so it follows those posted just before it, such as the opened event.
    runtime_.GetSubsystem<SdkDispatcher>().Post(
        [this, impression] { runtime_.GetSubsystem<ImpressionFeed>().Publish(impression); });
}

// ---- banners --------------------------------------------------------------------

void LocalAdMediation::LoadBanner(BannerSize size, BannerPosition position) {
    // Returns before anything is touched: a refused load leaves the current banner in place.
    if (auto problem = UnitProblem(kBanner)) {
        Post(&MediationEvents::bannerAdLoadFailed, *problem);
        return;
    }
    // A new load replaces whatever banner there was.
    view_.banner.reset();
    // Forgets an earlier hide. A HideBanner call made while this load is pending sets it again,
    // and the banner then arrives hidden.
    bannerHidden_ = false;
    // Ties the callback to this load. If load 1 is pending when load 2 starts, the counter is 2
    // when the first callback runs, so 1 does not match and it ends without an event.
    const uint64_t generation = ++bannerGeneration_;
    runtime_.GetSubsystem<SdkDispatcher>().PostAfter(settings_.bannerLoadSeconds, [this, generation, size, position] {
        if (generation != bannerGeneration_) return;
        if (auto problem = NoFill()) {
            events_.bannerAdLoadFailed.Raise(*problem);
            return;
        }
        // Stored before the loaded event, so a handler that hides or destroys the banner acts on
        // the new one. The impression is published for a banner that starts hidden as well.
        view_.banner = MakeBanner(size, position, !bannerHidden_);
        events_.bannerAdLoaded.Raise();
        PublishImpression(kBanner, "DefaultBanner");
    });
}

void LocalAdMediation::HideBanner() {
    // Remembered apart from the banner, because there may be none yet while a load is pending.
    bannerHidden_ = true;
    if (view_.banner) view_.banner->visible = false;
}

void LocalAdMediation::DisplayBanner() {
    bannerHidden_ = false;
    if (view_.banner) view_.banner->visible = true;
}

void LocalAdMediation::DestroyBanner() {
    // Makes a pending load's callback stale, so no banner appears after the destroy.
    ++bannerGeneration_;
    view_.banner.reset();
    bannerHidden_ = false;
}

void LocalAdMediation::PressBanner() {
    // A hidden or absent banner takes no clicks. For a visible one the whole trip to the landing
    // page and back is four events queued in order; the view does not change.
    if (!view_.banner || !view_.banner->visible) return;
    Post(&MediationEvents::bannerAdClicked);
    Post(&MediationEvents::bannerAdScreenPresented);
    Post(&MediationEvents::bannerAdLeftApplication);
    Post(&MediationEvents::bannerAdScreenDismissed);
}

// ---- interstitials ----------------------------------------------------------------

void LocalAdMediation::LoadInterstitial() {
    if (auto problem = UnitProblem(kInterstitial)) {
        Post(&MediationEvents::interstitialAdLoadFailed, *problem);
        return;
    }
    // A repeated call starts no second timer and raises no event of its own.
    if (interstitial_ != LoadState::Idle) return;  // loading or ready already
    interstitial_ = LoadState::Loading;
    runtime_.GetSubsystem<SdkDispatcher>().PostAfter(settings_.interstitialLoadSeconds, [this] {
        if (interstitial_ != LoadState::Loading) return;
        if (auto problem = NoFill()) {
            // Back to Idle before the event, so a failure handler can call LoadInterstitial again
            // straight away.
            interstitial_ = LoadState::Idle;
            events_.interstitialAdLoadFailed.Raise(*problem);
            return;
        }
        // Set before the event, so a ready handler can show the ad at once.
        interstitial_ = LoadState::Ready;
        events_.interstitialAdReady.Raise();
    });
}

void LocalAdMediation::ShowInterstitial() {
    if (auto problem = ShowProblem(kInterstitial, interstitial_ == LoadState::Ready, "No ads to show")) {
        Post(&MediationEvents::interstitialAdShowFailed, *problem);
        return;
    }
    // The loaded ad is used up here, not at closing, so the next one can be loaded while this one
    // is on screen.
    interstitial_ = LoadState::Idle;
    OpenOverlay(OverlayKind::Interstitial, "house/interstitial", settings_.interstitialSeconds);
    Post(&MediationEvents::interstitialAdOpened);
    Post(&MediationEvents::interstitialAdShowSucceeded);
    PublishImpression(kInterstitial, "DefaultInterstitial");
}

// ---- rewarded videos -----------------------------------------------------------------

void LocalAdMediation::SetRewardedAvailable(bool available) {
    // The flag changes now, the event follows through the dispatcher.
    rewardedAvailable_ = available;
    Post(&MediationEvents::rewardedVideoAvailabilityChanged, available);
}

void LocalAdMediation::LoadRewarded(double delay) {
    // At most one load is pending; a further call is dropped, and its delay with it.
    if (rewardedLoading_) return;
    rewardedLoading_ = true;
    runtime_.GetSubsystem<SdkDispatcher>().PostAfter(delay, [this] {
        // Cleared first, or the retry below would be stopped by the guard at the top of
        // LoadRewarded.
        rewardedLoading_ = false;
        if (rewardedAvailable_) return;
        if (NoFill()) {
            // Tries again for as long as nothing fills, waiting retrySeconds each time.
            LoadRewarded(settings_.retrySeconds);  // unchanged availability: no event
            return;
        }
        rewardedAvailable_ = true;
        events_.rewardedVideoAvailabilityChanged.Raise(true);
    });
}

void LocalAdMediation::ShowRewardedVideo() {
    if (auto problem = ShowProblem(kRewardedVideo, rewardedAvailable_, "No ads to show")) {
        Post(&MediationEvents::rewardedVideoAdShowFailed, *problem);
        return;
    }
    OpenOverlay(OverlayKind::RewardedVideo, "house/rewarded", settings_.rewardedSeconds);
    Post(&MediationEvents::rewardedVideoAdOpened);
    Post(&MediationEvents::rewardedVideoAdStarted);
    // Posted after opened and started, so the game hears of the lost availability last. The next
    // video starts loading only when this one closes.
    SetRewardedAvailable(false);
    // Impressions speak analytics' names for ad types, as ad events do.
    PublishImpression(sdk::AdTypeName(sdk::AdType::RewardedVideo), RewardedPlacement().placementName);
}

// ---- offerwall ---------------------------------------------------------------------

void LocalAdMediation::ShowOfferwall() {
    if (auto problem = ShowProblem(kOfferwall, offerwallAvailable_, "No offers available")) {
        Post(&MediationEvents::offerwallShowFailed, *problem);
        return;
    }
    // Uses nothing up: the offerwall can be opened again after closing without a load.
    OpenOverlay(OverlayKind::Offerwall, "house/offerwall", settings_.offerwallSeconds);
    Post(&MediationEvents::offerwallOpened);
    PublishImpression(kOfferwall, "DefaultOfferwall");
}

void LocalAdMediation::CompleteOffer() {
    // Credits are earned only while the offerwall is open; it stays open, so several offers can be
    // completed in one visit.
    if (!view_.overlay || view_.overlay->kind != OverlayKind::Offerwall) return;
    // With creditsPerOffer at 50, the first offer reports credits 50 and totalCredits 50, the
    // second 50 and 100.
    totalCredits_ += settings_.creditsPerOffer;
    Post(&MediationEvents::offerwallAdCredited,
         OfferwallCredits{
             {"credits", settings_.creditsPerOffer}, {"totalCredits", totalCredits_}, {"totalCreditsFlag", false}});
}

void LocalAdMediation::GetOfferwallCredits() {
    if (auto problem = UnitProblem(kOfferwall)) {
        Post(&MediationEvents::getOfferwallCreditsFailed, *problem);
        return;
    }
    // Answers with the same event as a completed offer, but with credits 0 and the flag true, so a
    // handler that adds up "credits" does not count anything twice.
    Post(&MediationEvents::offerwallAdCredited,
         OfferwallCredits{{"credits", 0}, {"totalCredits", totalCredits_}, {"totalCreditsFlag", true}});
}

// ---- overlays ----------------------------------------------------------------------

void LocalAdMediation::OpenOverlay(OverlayKind kind, const char* creative, float seconds) {
    // A fresh state each time, so elapsed starts at 0 and completed at false.
    OverlayState o;
    o.kind = kind;
    o.creative = creative;
    o.duration = seconds;
    view_.overlay = o;
}

void LocalAdMediation::CloseOverlay() {
    if (!view_.overlay) return;
    // Copied out before the reset, which destroys the state it is read from.
    const OverlayKind kind = view_.overlay->kind;
    view_.overlay.reset();
    switch (kind) {
        case OverlayKind::Interstitial: Post(&MediationEvents::interstitialAdClosed); break;
        case OverlayKind::RewardedVideo:
            Post(&MediationEvents::rewardedVideoAdClosed);
            // Runs for a video closed early too, so a replacement is loaded either way.
            LoadRewarded(settings_.rewardedReloadSeconds);
            break;
        case OverlayKind::Offerwall: Post(&MediationEvents::offerwallClosed); break;
    }
}

void LocalAdMediation::PressClose() { CloseOverlay(); }

// A click leaves the overlay open; on the offerwall's card it raises nothing.
void LocalAdMediation::PressAd() {
    if (!view_.overlay) return;
    if (view_.overlay->kind == OverlayKind::Interstitial) Post(&MediationEvents::interstitialAdClicked);
    else if (view_.overlay->kind == OverlayKind::RewardedVideo)
        Post(&MediationEvents::rewardedVideoAdClicked, RewardedPlacement());
}

void LocalAdMediation::PreUpdate() {
    if (!view_.overlay) return;
    OverlayState& o = *view_.overlay;
    // Unscaled time keeps the countdown running when the game's time scale is 0.
    o.elapsed += runtime_.timeState.unscaledDeltaTime;
    if (o.elapsed < o.duration) return;
    // With autoClose off the overlay stays past its duration and this point is reached every
    // frame; `completed` keeps the reward to one per video.
    if (o.kind == OverlayKind::RewardedVideo && !o.completed) {
        o.completed = true;
        Post(&MediationEvents::rewardedVideoAdEnded);
        Post(&MediationEvents::rewardedVideoAdRewarded, RewardedPlacement());
    }
    // Comes last: the reward is queued ahead of the closed event, and closing destroys the state
    // `o` refers to.
    if (settings_.autoClose) CloseOverlay();
}

}  // namespace sdk
