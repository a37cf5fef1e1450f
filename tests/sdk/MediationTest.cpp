// The local ad network: delivery of its events, the lifecycle of each ad kind,
// fill modes and their error events, and the view state a renderer draws.

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/mediation/HouseAdCanvas.h"
#include "sdk/mediation/LocalAdMediation.h"
#include "sdk/mediation/MediationErrors.h"
#include "tests/support/SdkTestSupport.h"
#include "tests/support/TempDir.h"

using namespace sdk;
using sdk_test::RunFor;

namespace {

// The ad kinds handed to Init by the tests and by Starter.
const std::vector<std::string> kUnits{"rewardedvideo", "interstitial", "offerwall", "banner"};

std::string Describe(const AdError& e) { return std::to_string(e.code) + " " + e.description; }

// Every event of the network as one line per event, in arrival order.
std::shared_ptr<std::vector<std::string>> Record(MediationEvents& e) {
    // The handlers keep their own copies of this shared pointer, so the list stays alive for as
    // long as either they or the caller need it.
    auto log = std::make_shared<std::vector<std::string>>();
    // Each of these helpers takes an event name and returns a handler that appends one line. The
    // name is kept as a bare pointer, which works because string literals last for the whole
    // program.
    auto plain = [log](const char* name) { return [log, name] { log->push_back(name); }; };
    auto error = [log](const char* name) {
        return [log, name](const AdError& a) { log->push_back(std::string(name) + " " + Describe(a)); };
    };
    auto flag = [log](const char* name) {
        return [log, name](bool v) { log->push_back(std::string(name) + (v ? " true" : " false")); };
    };
    auto placement = [log](const char* name) {
        return [log, name](const AdPlacement& p) {
            log->push_back(std::string(name) + " " + p.rewardName + " " + std::to_string(p.rewardAmount));
        };
    };
    // The names given here are the exact strings the tests compare with, so renaming one means
    // changing the expected lists too.
    e.interstitialAdReady.Add(plain("interstitialReady"));
    e.interstitialAdLoadFailed.Add(error("interstitialLoadFailed"));
    e.interstitialAdShowSucceeded.Add(plain("interstitialShowSucceeded"));
    e.interstitialAdShowFailed.Add(error("interstitialShowFailed"));
    e.interstitialAdClicked.Add(plain("interstitialClicked"));
    e.interstitialAdOpened.Add(plain("interstitialOpened"));
    e.interstitialAdClosed.Add(plain("interstitialClosed"));
    e.bannerAdLoaded.Add(plain("bannerLoaded"));
    e.bannerAdLoadFailed.Add(error("bannerLoadFailed"));
    e.bannerAdClicked.Add(plain("bannerClicked"));
    e.bannerAdScreenPresented.Add(plain("bannerScreenPresented"));
    e.bannerAdScreenDismissed.Add(plain("bannerScreenDismissed"));
    e.bannerAdLeftApplication.Add(plain("bannerLeftApplication"));
    e.offerwallClosed.Add(plain("offerwallClosed"));
    e.offerwallOpened.Add(plain("offerwallOpened"));
    e.offerwallShowFailed.Add(error("offerwallShowFailed"));
    // The credits arrive as named values. A missing key or a value that is not an int throws here.
    // The line shows the new credit before the total, as in "10/20".
    e.offerwallAdCredited.Add([log](const OfferwallCredits& c) {
        log->push_back("offerwallCredited " + std::to_string(std::get<int>(c.at("credits"))) + "/" +
                       std::to_string(std::get<int>(c.at("totalCredits"))));
    });
    e.getOfferwallCreditsFailed.Add(error("offerwallCreditsFailed"));
    e.offerwallAvailable.Add(flag("offerwallAvailable"));
    e.rewardedVideoAdOpened.Add(plain("rewardedOpened"));
    e.rewardedVideoAdClicked.Add(placement("rewardedClicked"));
    e.rewardedVideoAdClosed.Add(plain("rewardedClosed"));
    e.rewardedVideoAvailabilityChanged.Add(flag("rewardedAvailable"));
    e.rewardedVideoAdStarted.Add(plain("rewardedStarted"));
    e.rewardedVideoAdEnded.Add(plain("rewardedEnded"));
    e.rewardedVideoAdRewarded.Add(placement("rewardedRewarded"));
    e.rewardedVideoAdShowFailed.Add(error("rewardedShowFailed"));
    return log;
}

using Lines = std::vector<std::string>;

// Starts the network from its Start, which runs before the frame's PreUpdate.
class Starter : public engine::Behaviour {
public:
    void Start() override { LocalAdMediation::Current().Init("app-key", kUnits); }
};

// The members are built in this order for a reason: the runtime needs the folder, and the log
// needs the network. The log is attached before Init, so even the first events are recorded.
struct Network : testing::Test {
    engine::test::TempDir data;
    engine::Runtime rt{sdk_test::Options(data.Path())};
    LocalAdMediation& m = LocalAdMediation::Current();
    std::shared_ptr<Lines> log = Record(m.Events());

    // Init queues the availability events. One frame delivers them and the log is then cleared, so
    // that a test sees only what its own calls cause.
    void Start() {
        m.Init("app-key", kUnits);
        rt.Step(0.02f);
        log->clear();
    }
};

}  // namespace

// Events are queued when raised and handed out on a later frame. The test raises them in three
// places: inside a frame, between frames, and from within a handler.
TEST_F(Network, EventsArriveOnALaterFrameInOrderAndOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> threads;
    m.Events().rewardedVideoAdOpened.Add([&] { threads.push_back(std::this_thread::get_id()); });
    // A handler that calls the SDK back must not see that call's events at once.
    m.Events().rewardedVideoAdStarted.Add([&] { m.PressClose(); });

    // Init runs inside the coming frame, before its PreUpdate. Even so, its two events must wait
    // for the frame after.
    engine::GameObject::Create("Starter")->AddComponent<Starter>();
    rt.Step(0.02f);
    EXPECT_TRUE(m.initialised());
    EXPECT_TRUE(log->empty()) << "nothing is delivered in the frame it was raised in";
    rt.Step(0.02f);
    EXPECT_EQ(*log, (Lines{"rewardedAvailable true", "offerwallAvailable true"}));

    log->clear();
    m.ShowRewardedVideo();
    EXPECT_TRUE(log->empty());
    rt.Step(0.02f);
    // The started handler has called PressClose by now. Its closed event must come neither between
    // the events already queued nor at the end of this batch.
    EXPECT_EQ(*log, (Lines{"rewardedOpened", "rewardedStarted", "rewardedAvailable false"}))
        << "the close asked for by the started handler waits for the next frame";
    rt.Step(0.02f);
    EXPECT_EQ(log->back(), "rewardedClosed");
    // A vector with exactly one entry also shows that the handler ran once.
    EXPECT_EQ(threads, std::vector<std::thread::id>{mainThread});
}

TEST_F(Network, InterstitialIsReadyAfterALoadAndClosesItselfAfterShowing) {
    Start();
    m.LoadInterstitial();
    // Two requests made while one load is under way give a single ready event. The checks below
    // place the end of the load between 0.3 s and 0.6 s.
    m.LoadInterstitial();  // repeated requests are harmless
    RunFor(rt, 0.3f);
    EXPECT_FALSE(m.IsInterstitialReady()) << "a load takes a moment";
    RunFor(rt, 0.3f);
    ASSERT_TRUE(m.IsInterstitialReady());
    EXPECT_EQ(*log, Lines{"interstitialReady"});

    // The view changes at once, while the opened event waits for the next frame. That is why the
    // overlay can be checked without a step.
    m.ShowInterstitial();
    ASSERT_TRUE(m.view().overlay);
    EXPECT_EQ(m.view().overlay->kind, OverlayKind::Interstitial);
    EXPECT_FALSE(m.IsInterstitialReady()) << "a shown ad must be loaded again";
    rt.Step(0.02f);
    // A click is reported but does not close the ad; it closes when its time is up.
    m.PressAd();
    RunFor(rt, m.settings().interstitialSeconds + 0.1f);
    EXPECT_FALSE(m.view().overlay);
    EXPECT_EQ(*log, (Lines{"interstitialReady", "interstitialOpened", "interstitialShowSucceeded",
                           "interstitialClicked", "interstitialClosed"}));
}

TEST_F(Network, RewardedVideoCountsDownRewardsClosesAndReloads) {
    Start();
    ASSERT_TRUE(m.IsRewardedVideoAvailable()) << "available right after Init";
    m.ShowRewardedVideo();
    RunFor(rt, 2.0f);
    ASSERT_TRUE(m.view().overlay);
    // The tolerance of 0.05 s leaves room for about two frames of 0.02 s.
    EXPECT_NEAR(m.view().overlay->TimeLeft(), m.settings().rewardedSeconds - 2.0f, 0.05f);
    RunFor(rt, m.settings().rewardedSeconds - 2.0f + 0.1f);
    EXPECT_FALSE(m.view().overlay) << "headless: the overlay closes when the countdown ends";
    // The video stops being available as soon as it is shown, so that line comes before the end
    // and the reward. The reward is given before the close.
    EXPECT_EQ(*log, (Lines{"rewardedOpened", "rewardedStarted", "rewardedAvailable false", "rewardedEnded",
                           "rewardedRewarded Virtual Item 1", "rewardedClosed"}));
    // Nothing asks for a new video: after the close the network loads one by itself, within 0.6 s.
    RunFor(rt, 0.6f);
    EXPECT_TRUE(m.IsRewardedVideoAvailable());
    EXPECT_EQ(log->back(), "rewardedAvailable true");
}

TEST_F(Network, RewardedVideoWaitsForThePlayerAndMayBeClosedEarly) {
    MediationSettings s;
    // The settings go in before Init. Without auto-close the overlay stays until PressClose, even
    // after the countdown has ended.
    s.autoClose = false;
    m.SetSettings(s);
    Start();

    m.ShowRewardedVideo();
    RunFor(rt, 1.0f);
    m.PressClose();
    rt.Step(0.02f);
    EXPECT_EQ(*log, (Lines{"rewardedOpened", "rewardedStarted", "rewardedAvailable false", "rewardedClosed"}))
        << "closed early: no ended, no rewarded";

    // The next video needs this time to load; shown too early, it would fail.
    RunFor(rt, 0.6f);
    log->clear();
    m.ShowRewardedVideo();
    // One second past the countdown the video counts as completed, yet the overlay is still there.
    RunFor(rt, s.rewardedSeconds + 1.0f);
    ASSERT_TRUE(m.view().overlay) << "without auto-close the player closes it";
    EXPECT_TRUE(m.view().overlay->completed);
    m.PressClose();
    rt.Step(0.02f);
    EXPECT_EQ(log->back(), "rewardedClosed");
}

// Each stage provokes a different failure: no Init, no fill, no network. The full log is compared
// every time, so an unexpected extra event fails the test too.
TEST_F(Network, FailuresRaiseErrorEventsWithCodeAndDescription) {
    // Not initialised: every request fails with 508.
    m.LoadInterstitial();
    m.ShowOfferwall();
    rt.Step(0.02f);
    EXPECT_EQ(*log, (Lines{"interstitialLoadFailed 508 Init has not succeeded",
                           "offerwallShowFailed 508 Init has not succeeded"}));

    // No fill.
    log->clear();
    // The mode is set before Init so that no ad kind is filled from the start.
    m.SetFillMode(FillMode::Never);
    Start();
    m.LoadInterstitial();
    m.LoadBanner(BannerSize::Banner, BannerPosition::Top);
    m.ShowRewardedVideo();
    m.ShowOfferwall();
    m.GetOfferwallCredits();
    RunFor(rt, 1.0f);
    // Lines come in order of completion, not of request. The refused shows and the credits are
    // answered without a load time. The banner load ends before the interstitial one, although the
    // interstitial was asked for first.
    EXPECT_EQ(*log, (Lines{"rewardedShowFailed 509 No ads to show", "offerwallShowFailed 509 No offers available",
                           "offerwallCredited 0/0", "bannerLoadFailed 509 No ads to show",
                           "interstitialLoadFailed 509 No ads to show"}));
    EXPECT_FALSE(m.IsRewardedVideoAvailable());

    // No network.
    log->clear();
    // Filling works again here, so the failure that follows can come only from the missing
    // connection.
    m.SetFillMode(FillMode::Always);
    engine::Application::SetReachabilityProvider([] { return engine::NetworkReachability::NotReachable; });
    m.LoadInterstitial();
    RunFor(rt, 1.0f);
    // The provider belongs to the whole application, so it is reset before the check; otherwise
    // later tests would also appear to be offline.
    engine::Application::SetReachabilityProvider(nullptr);
    EXPECT_EQ(*log, Lines{"interstitialLoadFailed 520 No internet connection"});
}

// This needs two complete runs, each with its own runtime and folder, so it does without the
// fixture.
TEST(LocalMediationFill, FlakyFillRepeatsForTheSameSeed) {
    auto outcomes = [] {
        engine::test::TempDir data;
        engine::Runtime rt(sdk_test::Options(data.Path()));
        LocalAdMediation& m = LocalAdMediation::Current();
        m.SetFillMode(FillMode::Flaky);
        m.Init("app-key", kUnits);
        std::string seen;
        m.Events().interstitialAdReady.Add([&] { seen += 'R'; });
        m.Events().interstitialAdLoadFailed.Add([&](const AdError&) { seen += 'F'; });
        // Each round is given 0.6 s, long enough for a load to end, and adds one letter: R for
        // ready or F for failed.
        for (int i = 0; i < 24; ++i) {
            m.LoadInterstitial();
            RunFor(rt, 0.6f);
            // A ready ad has to be used up, or the next request would not start a new load.
            // Closing it clears the screen for the following round.
            if (m.IsInterstitialReady()) {
                m.ShowInterstitial();
                m.PressClose();
            }
        }
        return seen;
    };
    const std::string first = outcomes();
    EXPECT_EQ(first.size(), 24u);
    // Both letters must occur. A mode that always filled or always failed would also repeat itself
    // and prove nothing.
    EXPECT_NE(first.find('R'), std::string::npos);
    EXPECT_NE(first.find('F'), std::string::npos);
    EXPECT_EQ(outcomes(), first);
}

TEST_F(Network, BannerFollowsLoadHideDisplayAndDestroy) {
    Start();
    m.LoadBanner(BannerSize::Large, BannerPosition::Bottom);
    EXPECT_FALSE(m.view().banner) << "not before it has loaded";
    RunFor(rt, 0.3f);
    ASSERT_TRUE(m.view().banner);
    // This reference is valid only while the banner exists, so the checks after the destroy ask
    // the view again.
    const BannerState& b = *m.view().banner;
    EXPECT_EQ(b.size, BannerSize::Large);
    EXPECT_EQ(b.position, BannerPosition::Bottom);
    EXPECT_EQ(b.widthDp, 320);
    EXPECT_EQ(b.heightDp, 90);
    EXPECT_TRUE(b.visible);
    // Hiding keeps the loaded banner and changes only its visible flag, so it can be displayed
    // again without another load.
    m.HideBanner();
    EXPECT_FALSE(m.view().banner->visible);
    m.DisplayBanner();
    EXPECT_TRUE(m.view().banner->visible);
    // No frame runs between this press and the destroy. The click's events are already queued and
    // still arrive after the banner is gone.
    m.PressBanner();
    m.DestroyBanner();
    EXPECT_FALSE(m.view().banner);

    // A destroy before the load completes cancels it.
    m.LoadBanner(BannerSize::Smart, BannerPosition::Top);
    m.DestroyBanner();
    // Half a second is longer than a banner load takes. The single bannerLoaded in the log shows
    // that the cancelled load stayed silent.
    RunFor(rt, 0.5f);
    EXPECT_FALSE(m.view().banner);
    EXPECT_EQ(*log, (Lines{"bannerLoaded", "bannerClicked", "bannerScreenPresented", "bannerLeftApplication",
                           "bannerScreenDismissed"}));

    m.LoadBanner(BannerSize::Smart, BannerPosition::Top);
    RunFor(rt, 0.3f);
    ASSERT_TRUE(m.view().banner);
    // The Smart size spans the full width, unlike the fixed 320 by 90 of Large.
    EXPECT_TRUE(m.view().banner->fullWidth);
}

TEST_F(Network, OfferwallOpensCreditsOffersAndCloses) {
    Start();
    m.ShowOfferwall();
    ASSERT_TRUE(m.view().overlay);
    EXPECT_EQ(m.view().overlay->kind, OverlayKind::Offerwall);
    // The refused video gets an error event, while the offerwall stays open and goes on crediting
    // offers.
    m.ShowRewardedVideo();  // one full-screen ad at a time
    m.CompleteOffer();
    m.CompleteOffer();
    RunFor(rt, m.settings().offerwallSeconds + 0.1f);
    // Each completed offer is worth 10. The first number is that credit and the second the running
    // total, hence 10/10 and then 10/20.
    EXPECT_EQ(*log, (Lines{"offerwallOpened", "rewardedShowFailed 1036 Show failed: another ad is on screen",
                           "offerwallCredited 10/10", "offerwallCredited 10/20", "offerwallClosed"}));
}

// The canvas is checked in both directions: the network's view must show up in the game objects,
// and pressing their buttons must have the same effect as calling the network directly.
TEST_F(Network, TheCanvasDrawsTheViewAndItsButtonsReachTheNetwork) {
    Start();
    HouseAdCanvas* canvas = m.canvas();
    ASSERT_NE(canvas, nullptr);
    // The canvas has to survive scene changes, since an ad may stay up while the game loads
    // another scene.
    EXPECT_TRUE(canvas->gameObject().dontDestroyOnLoad());
    EXPECT_FALSE(canvas->overlay()->activeSelf());
    EXPECT_FALSE(canvas->banner()->activeSelf());

    m.ShowRewardedVideo();
    // 51 frames make 1.02 s, one frame past a full second, so the number shown does not hang on
    // rounding right at the change.
    rt.Run(51, 0.02f);
    EXPECT_TRUE(canvas->overlay()->activeSelf());
    EXPECT_EQ(canvas->countdown()->text, "Reward in 4");
    // The offer button is only for the offerwall, so it stays hidden during a video.
    EXPECT_FALSE(canvas->offerButton()->activeSelf());
    canvas->closeButton()->GetComponent<engine::Button>()->Press();
    // A few frames are needed for the queued event to arrive and for the canvas to follow the
    // view.
    RunFor(rt, 0.1f);
    EXPECT_FALSE(canvas->overlay()->activeSelf());
    EXPECT_EQ(log->back(), "rewardedClosed");

    m.LoadBanner(BannerSize::Large, BannerPosition::Bottom);
    RunFor(rt, 0.3f);
    ASSERT_TRUE(canvas->banner()->activeSelf());
    const auto* rect = canvas->banner()->GetComponent<engine::RectTransform>();
    // The canvas uses 3 units for each dp, so a banner of 320 by 90 dp measures 960 by 270.
    EXPECT_EQ(rect->sizeDelta, engine::Vector2(320 * 3, 90 * 3));
    EXPECT_EQ(rect->anchorMin.y, 0.0f) << "at the bottom edge";
    log->clear();
    canvas->banner()->GetComponent<engine::Button>()->Press();
    rt.Step(0.02f);
    // A press raises several events; the click must be the first of them, so the log was cleared
    // just before.
    EXPECT_EQ(log->front(), "bannerClicked");
    m.HideBanner();
    // HideBanner changes the view at once, but the canvas takes it over only when a frame runs.
    rt.Step(0.02f);
    EXPECT_FALSE(canvas->banner()->activeSelf());
}
