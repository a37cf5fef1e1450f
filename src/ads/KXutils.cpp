/*
 * Joins the game to its ad, push, attribution, social and analytics SDKs, all reached through
 * SdkAdapters. OnEnable subscribes the ad event handlers; Start initialises the SDKs and schedules
 * the next scene. An ad call from the game asks the mediation SDK for something, and the outcome
 * comes back later as an event that is logged and, for some events, recorded in analytics. Two
 * pieces of state link a rewarded video's request to its events: RewardSuccessEvent, the callback
 * still to be paid, and currentRewardedVideoPlacement, the key of the running timer.
 */
#include "src/ads/KXutils.h"

#include <nlohmann/json.hpp>
#include <variant>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "src/ads/adapters/SdkAdapters.h"

using engine::Debug;

// Each thread has its own copy, and Awake overwrites it, so it refers to the hub that woke last on
// that thread.
thread_local engine::Ref<KXutils> KXutils::instance;

namespace {

// The hub's log lines: plain concatenation, C#-style texts for values.
std::string Text(bool value) { return value ? "True" : "False"; }
std::string Text(int value) { return std::to_string(value); }
// A string is returned as it stands; another alternative goes to the Text overload for its type,
// so a bool prints as True or False. The if constexpr keeps the string case from calling Text
// again.
std::string Text(const sdk::CreditValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return v;
            else return Text(v);
        },
        value);
}
// A credits map without the entry reads as an empty text, like a null value.
std::string Entry(const sdk::OfferwallCredits& credits, const char* key) {
    // The map is const, so the lookup uses find, which adds no entry. With credits 10 and no
    // total, the credited event logs "current credits = 10 totalCredits = ".
    auto it = credits.find(key);
    return it == credits.end() ? std::string() : Text(it->second);
}

// Handlers reach the hub through a reference, so an event raised after the
// hub is gone finds nothing to call instead of a dead object.
template <class... A>
std::function<void(A...)> Bind(engine::Ref<KXutils> hub, void (KXutils::*handler)(A...)) {
    // The reference is resolved at each call, not when binding. A is deduced from the handler, so
    // an error handler's const sdk::AdError& passes through without a copy of the error.
    return [hub, handler](A... args) {
        if (KXutils* k = hub.get()) (k->*handler)(args...);
    };
}

// The attribution SDK takes its listener as a shared_ptr, while the hub is a component that such a
// pointer must not own. This small object stands between them and forwards each call while the hub
// exists.
class ConversionForwarder final : public sdk::ConversionDataListener {
public:
    explicit ConversionForwarder(engine::Ref<KXutils> hub) : hub_(std::move(hub)) {}
    void onConversionDataSuccess(const std::string& t) override {
        if (hub_) hub_->onConversionDataSuccess(t);
    }
    void onConversionDataFail(const std::string& t) override {
        if (hub_) hub_->onConversionDataFail(t);
    }
    void onAppOpenAttribution(const std::string& t) override {
        if (hub_) hub_->onAppOpenAttribution(t);
    }
    void onAppOpenAttributionFailure(const std::string& t) override {
        if (hub_) hub_->onAppOpenAttributionFailure(t);
    }

private:
    engine::Ref<KXutils> hub_;
};

// The social SDK's handlers, made once for the process and shared by every hub.
const sdk::SocialSdk::InitHandler& SocialInitHandler() {
    // The handler captures nothing, so it stays valid after the hub that passed it is gone. It
    // asks IsInitialized again because completion is also reported after a failed start, and then
    // there is nothing to activate.
    static const sdk::SocialSdk::InitHandler handler = [] {
        sdk::SocialSdk& social = SdkAdapters::Social();
        if (social.IsInitialized()) social.ActivateApp();
        else Debug::Log("Couldnt initialize zorvik");
    };
    return handler;
}

const sdk::SocialSdk::HideHandler& SocialHideHandler() {
    // The SDK passes false when it covers the game and true when the game is back. False stops
    // scaled time; true writes 1, not the scale from before, so code that wants another scale must
    // set it again.
    static const sdk::SocialSdk::HideHandler handler = [](bool isGameShown) {
        engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
    };
    return handler;
}

const sdk::SocialSdk::GraphHandler& FriendsHandler() {
    static const sdk::SocialSdk::GraphHandler handler = [](const sdk::GraphResult& result) {
        if (!result.error.empty()) {
            Debug::LogError("GetfriendsPlaying: " + result.error);
            return;
        }
        // The last argument turns parse exceptions off: bad text gives a discarded value instead.
        // The query may also succeed with an array or a number, so the type is checked before the
        // "data" member is looked up.
        const nlohmann::json body = nlohmann::json::parse(result.rawResult, nullptr, false);
        if (body.is_discarded() || !body.is_object() || !body.contains("data")) {
            Debug::LogError("GetfriendsPlaying: the answer is not a JSON object with a \"data\" member");
            return;
        }
        [[maybe_unused]] const nlohmann::json& friends = body["data"];
    };
    return handler;
}

}  // namespace

// ---- lifecycle ------------------------------------------------------------------

void KXutils::Awake() {
    // The object has to outlive the scene it starts in, because LoadNextScene leaves that scene
    // while ad events still need the hub.
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void KXutils::OnEnable() { Mediation_Events(); }

void KXutils::Start() {
    Insitialize_SDKS();
    // The method is named by text, which matches its t.Method entry at the end of this file;
    // rename both together. The delay gives the first scene three seconds on screen.
    Invoke("LoadNextScene", 3.0f);
    SdkAdapters::Analytics().SubscribeMediationImpressions();
}

void KXutils::Insitialize_SDKS() {
    sdk::AdMediationSdk& mediation = SdkAdapters::Mediation();
    // The meta data goes in ahead of Init, so it is already set when the SDK starts. The list
    // passed to Init names the four ad units the hub uses.
    mediation.SetMetaData("AdColony_COPPA", "false");
    mediation.SetMetaData("is_child_directed", "false");
    mediation.Init(MediationApp_ID, {"rewardedvideo", "interstitial", "offerwall", "banner"});
    mediation.ValidateIntegration();

    sdk::PushSdk& push = SdkAdapters::Push();
    push.StartInit(Push_ID, std::nullopt);
    // The handler must be set before EndInit. LocalPush delivers openings that were waiting from
    // inside EndInit and drops them when it has no handler.
    push.HandleNotificationOpened(&KXutils::PushNotificationOpened);
    push.Settings({{"kOSSettingsAutoPrompt", false}, {"kOSSettingsInAppLaunchURL", false}});
    push.EndInit();
    push.SetInFocusDisplaying(sdk::InFocusDisplay::Notification);

    sdk::AttributionSdk& attribution = SdkAdapters::Attribution();
    attribution.SetIsDebug(IsDebug);
    // The member shares ownership of the forwarder with whatever the SDK keeps. With
    // GetConversionData off no forwarder is made and InitSDK gets a null listener, so the
    // conversion handlers below are not connected.
    if (GetConversionData) conversionListener_ = std::make_shared<ConversionForwarder>(engine::Ref<KXutils>(this));
    attribution.InitSDK(AttributionDev_ID, App_ID, GetConversionData ? conversionListener_ : nullptr);
    attribution.StartSDK();

    if (Start_Social) {
        sdk::SocialSdk& social = SdkAdapters::Social();
        // An SDK that is already running, for example because an earlier hub started it, just gets
        // the activation. Otherwise SocialInitHandler sends it once Init completes, so both paths
        // end in ActivateApp.
        if (social.IsInitialized()) social.ActivateApp();
        else social.Init(SocialInitHandler(), SocialHideHandler());
    }
}

void KXutils::Mediation_Events() {
    sdk::AdMediationSdk& mediation = SdkAdapters::Mediation();
    mediation.SetClientSideCallbacks(true);
    // Events() gives a reference to the SDK's own event lists, so the handlers added here stay in
    // the SDK and can outlive the hub. That is why they bind self and not a plain this pointer.
    sdk::MediationEvents& e = mediation.Events();
    const engine::Ref<KXutils> self(this);
    e.interstitialAdReady.Add(Bind(self, &KXutils::InterstitialAdReadyEvent));
    e.interstitialAdLoadFailed.Add(Bind(self, &KXutils::InterstitialAdLoadFailedEvent));
    e.interstitialAdShowSucceeded.Add(Bind(self, &KXutils::InterstitialAdShowSucceededEvent));
    e.interstitialAdShowFailed.Add(Bind(self, &KXutils::InterstitialAdShowFailedEvent));
    e.interstitialAdClicked.Add(Bind(self, &KXutils::InterstitialAdClickedEvent));
    e.interstitialAdOpened.Add(Bind(self, &KXutils::InterstitialAdOpenedEvent));
    e.interstitialAdClosed.Add(Bind(self, &KXutils::InterstitialAdClosedEvent));
    e.bannerAdLoaded.Add(Bind(self, &KXutils::BannerAdLoadedEvent));
    e.bannerAdLoadFailed.Add(Bind(self, &KXutils::BannerAdLoadFailedEvent));
    e.bannerAdClicked.Add(Bind(self, &KXutils::BannerAdClickedEvent));
    e.bannerAdScreenPresented.Add(Bind(self, &KXutils::BannerAdScreenPresentedEvent));
    e.bannerAdScreenDismissed.Add(Bind(self, &KXutils::BannerAdScreenDismissedEvent));
    e.bannerAdLeftApplication.Add(Bind(self, &KXutils::BannerAdLeftApplicationEvent));
    e.offerwallClosed.Add(Bind(self, &KXutils::OfferwallClosedEvent));
    e.offerwallOpened.Add(Bind(self, &KXutils::OfferwallOpenedEvent));
    e.offerwallShowFailed.Add(Bind(self, &KXutils::OfferwallShowFailedEvent));
    e.offerwallAdCredited.Add(Bind(self, &KXutils::OfferwallAdCreditedEvent));
    e.getOfferwallCreditsFailed.Add(Bind(self, &KXutils::GetOfferwallCreditsFailedEvent));
    e.offerwallAvailable.Add(Bind(self, &KXutils::OfferwallAvailableEvent));
    e.rewardedVideoAdOpened.Add(Bind(self, &KXutils::RewardedVideoAdOpenedEvent));
    e.rewardedVideoAdClicked.Add(Bind(self, &KXutils::RewardedVideoAdClickedEvent));
    e.rewardedVideoAdClosed.Add(Bind(self, &KXutils::RewardedVideoAdClosedEvent));
    e.rewardedVideoAvailabilityChanged.Add(Bind(self, &KXutils::RewardedVideoAvailabilityChangedEvent));
    e.rewardedVideoAdStarted.Add(Bind(self, &KXutils::RewardedVideoAdStartedEvent));
    e.rewardedVideoAdEnded.Add(Bind(self, &KXutils::RewardedVideoAdEndedEvent));
    e.rewardedVideoAdRewarded.Add(Bind(self, &KXutils::RewardedVideoAdRewardedEvent));
    e.rewardedVideoAdShowFailed.Add(Bind(self, &KXutils::RewardedVideoAdShowFailedEvent));
}

void KXutils::LoadNextScene() {
    // Scenes follow each other in build order: from index 0 this loads index 1. A scene must
    // therefore come after the active one in the build list.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex + 1);
}

void KXutils::OnApplicationPause(bool paused) {
    // The key is set from RewardedVideoAdStartedEvent until RewardedVideoAdClosedEvent. Outside
    // that span no timer runs and a pause needs no action.
    if (!currentRewardedVideoPlacement) return;
    if (paused) SdkAdapters::Analytics().PauseTimer(*currentRewardedVideoPlacement);
    else SdkAdapters::Analytics().ResumeTimer(*currentRewardedVideoPlacement);
}

void KXutils::RecordAdEvent(sdk::AdAction action, sdk::AdType type, std::optional<int64_t> durationMs) {
    // Every ad record goes through here, so all carry the same network name and placement. The
    // duration is filled in for a closed rewarded video; the other callers leave it out.
    SdkAdapters::Analytics().NewAdEvent(action, type, AdNetworkName, kAdPlacement, durationMs);
}

// ---- ad operations ------------------------------------------------------------------

void KXutils::showBannerAd() {
    // The hub's enums cross to the SDK's by number, so their values must agree with those the two
    // conversion functions accept. A number without a counterpart gives an empty optional, and
    // then no banner is loaded.
    const auto size = sdk::BannerSizeFromValue(static_cast<int32_t>(BannerAD_Type));
    const auto position = sdk::BannerPositionFromValue(static_cast<int32_t>(BannerAD_Pos));
    if (!size || !position) return;
    SdkAdapters::Mediation().LoadBanner(*size, *position);
}

void KXutils::hideBannerAD() { SdkAdapters::Mediation().HideBanner(); }
void KXutils::displayBannerAD() { SdkAdapters::Mediation().DisplayBanner(); }
void KXutils::destroyBannerAD() { SdkAdapters::Mediation().DestroyBanner(); }
void KXutils::LoadInterstitialAD() { SdkAdapters::Mediation().LoadInterstitial(); }

void KXutils::ShowInterstitialAD() {
    sdk::AdMediationSdk& mediation = SdkAdapters::Mediation();
    // A successful show is not recorded here but in InterstitialAdOpenedEvent, when the ad is
    // really on screen.
    if (mediation.IsInterstitialReady()) {
        mediation.ShowInterstitial();
        return;
    }
    // This attempt ends as a failed show; the load prepares a later one. The ad does not appear by
    // itself when ready, so the game has to call again.
    LoadInterstitialAD();
    RecordAdEvent(sdk::AdAction::FailedShow, sdk::AdType::Interstitial);
}

void KXutils::showOfferWallAD() { SdkAdapters::Mediation().ShowOfferwall(); }

void KXutils::ShowRewardedVideo(RewardVideoCallback SuccessCallback) {
    // Stored before the video is shown, so the callback is in place whenever the close event
    // arrives. It replaces a callback still pending from an earlier request.
    RewardSuccessEvent = std::move(SuccessCallback);
    sdk::AdMediationSdk& mediation = SdkAdapters::Mediation();
    if (mediation.IsRewardedVideoAvailable()) {
        mediation.ShowRewardedVideo();
        return;
    }
    Debug::Log("rewarded Video Not available");
    RecordAdEvent(sdk::AdAction::FailedShow, sdk::AdType::RewardedVideo);
}

// The pending callback is taken out before it runs: a callback that starts
// another rewarded video stores a new pending callback, which must survive.
void KXutils::PayPendingReward(bool rewarded) {
    // An empty callback makes the call do nothing, so a second payment for the same video has no
    // effect.
    if (!RewardSuccessEvent) return;
    RewardVideoCallback callback = std::move(RewardSuccessEvent);
    // A moved-from std::function is left in an unspecified state. The assignment makes it surely
    // empty, which the check above relies on.
    RewardSuccessEvent = nullptr;
    callback(rewarded);
}

// Lets a caller settle the reward itself, with its own flag. If it passes false before the video
// closes, the callback hears false and the close event finds nothing left to pay.
void KXutils::VideoWatchedSuccessfully(bool isRewarded) { PayPendingReward(isRewarded); }

// ---- social ---------------------------------------------------------------------------

void KXutils::SocialLogin() {
    SdkAdapters::Social().LogInWithReadPermissions({"public_profile", "email", "user_friends"});
}
void KXutils::SocialLogout() { SdkAdapters::Social().LogOut(); }
void KXutils::SocialShare() {
    // The same address serves as the shared link and as the photo; the first description goes in
    // as the title and the second as the description.
    SdkAdapters::Social().ShareLink(ShareLink, ShareDescription1, ShareDescription2, ShareLink);
}
// LocalSocial answers this query from me_friends.json in its graph folder, and the result reaches
// FriendsHandler through the dispatcher.
void KXutils::GetfriendsPlaying() { SdkAdapters::Social().API("/me/friends", sdk::HttpMethod::Get, FriendsHandler()); }

// ---- attribution and push callbacks ---------------------------------------------------------

void KXutils::onConversionDataSuccess(const std::string& t) {
    SdkAdapters::Attribution().Log("didReceiveConversionData", t);
}
void KXutils::onConversionDataFail(const std::string& t) {
    SdkAdapters::Attribution().Log("didReceiveConversionDataWithError", t);
}
void KXutils::onAppOpenAttribution(const std::string& t) { SdkAdapters::Attribution().Log("onAppOpenAttribution", t); }
void KXutils::onAppOpenAttributionFailure(const std::string& t) {
    SdkAdapters::Attribution().Log("onAppOpenAttributionFailure", t);
}

void KXutils::PushNotificationOpened(const sdk::OpenedNotification&) {}

// ---- ad-mediation events -----------------------------------------------------------------

void KXutils::InterstitialAdReadyEvent() { Debug::Log("velta-script: I got InterstitialAdReadyEvent"); }
void KXutils::InterstitialAdLoadFailedEvent(const sdk::AdError& error) {
    // Code and description come straight from the SDK. With no ad to show the local network's code
    // is 509, so the line reads "code: 509, description : " and then the SDK's text.
    Debug::Log("velta-script: I got InterstitialAdLoadFailedEvent, code: " + Text(error.code) +
               ", description : " + error.description);
}
void KXutils::InterstitialAdShowSucceededEvent() { Debug::Log("velta-script: I got InterstitialAdShowSucceededEvent"); }
void KXutils::InterstitialAdShowFailedEvent(const sdk::AdError& error) {
    Debug::Log("velta-script: I got InterstitialAdShowFailedEvent, code :  " + Text(error.code) +
               ", description : " + error.description);
}
void KXutils::InterstitialAdClickedEvent() { Debug::Log("velta-script: I got InterstitialAdClickedEvent"); }
void KXutils::InterstitialAdOpenedEvent() {
    Debug::Log("velta-script: I got InterstitialAdOpenedEvent");
    // Recorded here while InterstitialAdShowSucceededEvent just logs, so one interstitial does not
    // count as two shows.
    RecordAdEvent(sdk::AdAction::Show, sdk::AdType::Interstitial);
}
void KXutils::InterstitialAdClosedEvent() { Debug::Log("velta-script: I got InterstitialAdClosedEvent"); }

void KXutils::BannerAdLoadedEvent() {
    Debug::Log("velta-script: I got BannerAdLoadedEvent");
    // A loaded banner counts as shown. Hiding and displaying it again through the hub adds no
    // further record.
    RecordAdEvent(sdk::AdAction::Show, sdk::AdType::Banner);
}
void KXutils::BannerAdLoadFailedEvent(const sdk::AdError& error) {
    Debug::Log("velta-script: I got BannerAdLoadFailedEvent, code: " + Text(error.code) +
               ", description : " + error.description);
}
void KXutils::BannerAdClickedEvent() {
    Debug::Log("velta-script: I got BannerAdClickedEvent");
    // Banner clicks are the ones sent to analytics; the interstitial and rewarded video click
    // handlers write a log line and nothing more.
    RecordAdEvent(sdk::AdAction::Clicked, sdk::AdType::Banner);
}
void KXutils::BannerAdScreenPresentedEvent() { Debug::Log("velta-script: I got BannerAdScreenPresentedEvent"); }
void KXutils::BannerAdScreenDismissedEvent() { Debug::Log("velta-script: I got BannerAdScreenDismissedEvent"); }
void KXutils::BannerAdLeftApplicationEvent() { Debug::Log("velta-script: I got BannerAdLeftApplicationEvent"); }

void KXutils::OfferwallClosedEvent() { Debug::Log("I got OfferwallClosedEvent"); }
void KXutils::OfferwallOpenedEvent() { Debug::Log("I got OfferwallOpenedEvent"); }
void KXutils::OfferwallShowFailedEvent(const sdk::AdError& error) {
    Debug::Log("I got OfferwallShowFailedEvent, code :  " + Text(error.code) + ", description : " + error.description);
}
void KXutils::OfferwallAdCreditedEvent(const sdk::OfferwallCredits& credits) {
    Debug::Log("I got OfferwallAdCreditedEvent, current credits = " + Entry(credits, "credits") +
               " totalCredits = " + Entry(credits, "totalCredits"));
}
void KXutils::GetOfferwallCreditsFailedEvent(const sdk::AdError& error) {
    Debug::Log("I got GetOfferwallCreditsFailedEvent, code :  " + Text(error.code) +
               ", description : " + error.description);
}
void KXutils::OfferwallAvailableEvent(bool available) {
    Debug::Log("I got OfferwallAvailableEvent, value = " + Text(available));
}

void KXutils::RewardedVideoAdOpenedEvent() { Debug::Log("velta-script: I got RewardedVideoAdOpenedEvent"); }
void KXutils::RewardedVideoAdClickedEvent(const sdk::AdPlacement& placement) {
    Debug::Log("velta-script: I got RewardedVideoAdClickedEvent, name = " + placement.rewardName);
}
void KXutils::RewardedVideoAdClosedEvent() {
    Debug::Log("velta-script: I got RewardedVideoAdClosedEvent");
    // Paid before the timer check, so the game gets its callback even when no started event came
    // first and the method returns early.
    PayPendingReward(true);
    if (!currentRewardedVideoPlacement) return;
    const std::string key = std::move(*currentRewardedVideoPlacement);
    // The key is moved to a local and the member reset before the timer stops, so a later
    // application pause no longer touches this timer. StopTimer's result becomes the duration in
    // milliseconds: five seconds of video are recorded as 5000.
    currentRewardedVideoPlacement.reset();
    const int64_t duration = SdkAdapters::Analytics().StopTimer(key);
    RecordAdEvent(sdk::AdAction::Show, sdk::AdType::RewardedVideo, duration);
}
void KXutils::RewardedVideoAvailabilityChangedEvent(bool available) {
    Debug::Log("velta-script: I got RewardedVideoAvailabilityChangedEvent, value = " + Text(available));
}
void KXutils::RewardedVideoAdStartedEvent() {
    Debug::Log("velta-script: I got RewardedVideoAdStartedEvent");
    // The placement name doubles as the timer key. It is stored because pause, resume and stop
    // must name the same timer that starts here.
    currentRewardedVideoPlacement = kAdPlacement;
    SdkAdapters::Analytics().StartTimer(*currentRewardedVideoPlacement);
}
void KXutils::RewardedVideoAdEndedEvent() {
    Debug::Log("velta-script: I got RewardedVideoAdEndedEvent");
    // A video that ends and is then closed gives two records: RewardReceived here and Show with
    // its duration on closing. The rewarded event below logs the amount and adds no record, so the
    // reward is counted once.
    RecordAdEvent(sdk::AdAction::RewardReceived, sdk::AdType::RewardedVideo);
}
void KXutils::RewardedVideoAdRewardedEvent(const sdk::AdPlacement& placement) {
    Debug::Log("velta-script: I got RewardedVideoAdRewardedEvent, amount = " + Text(placement.rewardAmount) +
               " name = " + placement.rewardName);
}
void KXutils::RewardedVideoAdShowFailedEvent(const sdk::AdError& error) {
    Debug::Log("velta-script: I got RewardedVideoAdShowFailedEvent, code :  " + Text(error.code) +
               ", description : " + error.description);
}

// ---- registration ---------------------------------------------------------------------------

LD_ENUM(KXutils::Bannertype, {{"Banner", KXutils::Bannertype::Banner},
                              {"Large", KXutils::Bannertype::Large},
                              {"Rectangle", KXutils::Bannertype::Rectangle},
                              {"Smart", KXutils::Bannertype::Smart}});
// The texts are the names of the values for the type registry. The numbers behind them are what
// showBannerAd passes on, so renaming a text leaves the banner's position as it is.
LD_ENUM(KXutils::BannerPos, {{"Top", KXutils::BannerPos::Top}, {"Bottom", KXutils::BannerPos::Bottom}});

// Lists the fields and methods the type registry knows by name. A name here is a contract with
// whatever refers to it by text, so changing one means changing its users too. ShowRewardedVideo
// is not listed: it takes a C++ callback and is called from code.
struct KXutilsRegistration {
    static void Register(engine::TypeBuilder<KXutils>& t) {
        t.Field("MediationApp_ID", &KXutils::MediationApp_ID);
        t.Field("BannerAD_Type", &KXutils::BannerAD_Type);
        t.Field("BannerAD_Pos", &KXutils::BannerAD_Pos);
        t.Field("Push_ID", &KXutils::Push_ID);
        t.Field("AttributionDev_ID", &KXutils::AttributionDev_ID);
        t.Field("App_ID", &KXutils::App_ID);
        t.Field("IsDebug", &KXutils::IsDebug);
        t.Field("GetConversionData", &KXutils::GetConversionData);
        t.Field("Start_Social", &KXutils::Start_Social);
        t.Field("ShareLink", &KXutils::ShareLink);
        t.Field("ShareDescription1", &KXutils::ShareDescription1);
        t.Field("ShareDescription2", &KXutils::ShareDescription2);
        t.Field("AdNetworkName", &KXutils::AdNetworkName);
        t.Method("showBannerAd", &KXutils::showBannerAd);
        t.Method("hideBannerAD", &KXutils::hideBannerAD);
        t.Method("displayBannerAD", &KXutils::displayBannerAD);
        t.Method("destroyBannerAD", &KXutils::destroyBannerAD);
        t.Method("LoadInterstitialAD", &KXutils::LoadInterstitialAD);
        t.Method("ShowInterstitialAD", &KXutils::ShowInterstitialAD);
        t.Method("showOfferWallAD", &KXutils::showOfferWallAD);
        // Takes a bool, unlike the other methods in this list, so a caller by name has to supply
        // the reward flag.
        t.Method("VideoWatchedSuccessfully", &KXutils::VideoWatchedSuccessfully);
        t.Method("LoadNextScene", &KXutils::LoadNextScene);
        t.Method("SocialLogin", &KXutils::SocialLogin);
        t.Method("SocialLogout", &KXutils::SocialLogout);
        t.Method("SocialShare", &KXutils::SocialShare);
        t.Method("GetfriendsPlaying", &KXutils::GetfriendsPlaying);
    }
};

LD_COMPONENT(KXutils) { KXutilsRegistration::Register(t); }
