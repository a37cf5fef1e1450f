// The hub's ad-mediation event handlers: exact log texts, analytics ad events,
// the pending reward and the rewarded-video timer.

#include <optional>

#include "tests/game/ads/HubFixture.h"

using sdk::AdError;
using sdk::AdPlacement;
using sdk::MediationEvents;
using Lines = std::vector<std::string>;

// Raises one mediation event per row and compares the complete log text. The rows keep spellings
// that differ between events: load failures read "code: 509", show failures read "code :  520"
// with two spaces after the colon, and the offerwall lines lack the "velta-script: " prefix. An
// edit that unifies these texts fails here.
TEST_F(HubTest, EveryMediationEventLogsItsExactText) {
    MakeHub();
    MediationEvents& e = mediation.Events();
    const AdPlacement placement{"DefaultRewardedVideo", "Coins", 25};
    const struct {
        std::function<void()> raise;
        std::string text;
    } cases[] = {
        {[&] { e.interstitialAdReady.Raise(); }, "velta-script: I got InterstitialAdReadyEvent"},
        {[&] {
             e.interstitialAdLoadFailed.Raise(AdError{509, "No fill"});
         },
         "velta-script: I got InterstitialAdLoadFailedEvent, code: 509, description : No fill"},
        {[&] {
             e.interstitialAdLoadFailed.Raise(AdError{509, ""});
         },
         "velta-script: I got InterstitialAdLoadFailedEvent, code: 509, description : "},
        {[&] { e.interstitialAdShowSucceeded.Raise(); }, "velta-script: I got InterstitialAdShowSucceededEvent"},
        {[&] {
             e.interstitialAdShowFailed.Raise(AdError{520, "offline"});
         },
         "velta-script: I got InterstitialAdShowFailedEvent, code :  520, description : offline"},
        {[&] { e.interstitialAdClicked.Raise(); }, "velta-script: I got InterstitialAdClickedEvent"},
        {[&] { e.interstitialAdOpened.Raise(); }, "velta-script: I got InterstitialAdOpenedEvent"},
        {[&] { e.interstitialAdClosed.Raise(); }, "velta-script: I got InterstitialAdClosedEvent"},
        {[&] { e.bannerAdLoaded.Raise(); }, "velta-script: I got BannerAdLoadedEvent"},
        {[&] {
             e.bannerAdLoadFailed.Raise(AdError{-1, "bad size"});
         },
         "velta-script: I got BannerAdLoadFailedEvent, code: -1, description : bad size"},
        {[&] { e.bannerAdClicked.Raise(); }, "velta-script: I got BannerAdClickedEvent"},
        {[&] { e.bannerAdScreenPresented.Raise(); }, "velta-script: I got BannerAdScreenPresentedEvent"},
        {[&] { e.bannerAdScreenDismissed.Raise(); }, "velta-script: I got BannerAdScreenDismissedEvent"},
        {[&] { e.bannerAdLeftApplication.Raise(); }, "velta-script: I got BannerAdLeftApplicationEvent"},
        {[&] { e.offerwallClosed.Raise(); }, "I got OfferwallClosedEvent"},
        {[&] { e.offerwallOpened.Raise(); }, "I got OfferwallOpenedEvent"},
        {[&] {
             e.offerwallShowFailed.Raise(AdError{1022, ""});
         },
         "I got OfferwallShowFailedEvent, code :  1022, description : "},
        {[&] {
             // The third key, totalCreditsFlag, is passed but does not reach the log line; 10 and
             // 30 come from the other two.
             e.offerwallAdCredited.Raise({{"credits", 10}, {"totalCredits", 30}, {"totalCreditsFlag", false}});
         },
         "I got OfferwallAdCreditedEvent, current credits = 10 totalCredits = 30"},
        {[&] {
             // Without a "credits" key its place in the text stays empty, which leaves two spaces
             // before totalCredits. The string "7" prints as the number 7 would, so the values may
             // be of mixed types.
             e.offerwallAdCredited.Raise({{"totalCredits", std::string("7")}});
         },
         "I got OfferwallAdCreditedEvent, current credits =  totalCredits = 7"},
        {[&] {
             e.getOfferwallCreditsFailed.Raise(AdError{508, "not ready"});
         },
         "I got GetOfferwallCreditsFailedEvent, code :  508, description : not ready"},
        {[&] { e.offerwallAvailable.Raise(true); }, "I got OfferwallAvailableEvent, value = True"},
        {[&] { e.offerwallAvailable.Raise(false); }, "I got OfferwallAvailableEvent, value = False"},
        {[&] { e.rewardedVideoAdOpened.Raise(); }, "velta-script: I got RewardedVideoAdOpenedEvent"},
        {[&] { e.rewardedVideoAdClicked.Raise(placement); },
         "velta-script: I got RewardedVideoAdClickedEvent, name = Coins"},
        {[&] { e.rewardedVideoAvailabilityChanged.Raise(true); },
         "velta-script: I got RewardedVideoAvailabilityChangedEvent, value = True"},
        {[&] { e.rewardedVideoAvailabilityChanged.Raise(false); },
         "velta-script: I got RewardedVideoAvailabilityChangedEvent, value = False"},
        {[&] { e.rewardedVideoAdStarted.Raise(); }, "velta-script: I got RewardedVideoAdStartedEvent"},
        {[&] { e.rewardedVideoAdEnded.Raise(); }, "velta-script: I got RewardedVideoAdEndedEvent"},
        {[&] { e.rewardedVideoAdRewarded.Raise(placement); },
         "velta-script: I got RewardedVideoAdRewardedEvent, amount = 25 name = Coins"},
        {[&] { e.rewardedVideoAdClosed.Raise(); }, "velta-script: I got RewardedVideoAdClosedEvent"},
        {[&] {
             e.rewardedVideoAdShowFailed.Raise(AdError{509, "No ads to show"});
         },
         "velta-script: I got RewardedVideoAdShowFailedEvent, code :  509, description : No ads to show"},
    };
    // Clearing first means that Texts() holds just what this raise logged, so the comparison also
    // rejects an extra line. The ASSERT stops the test before entries[0] could index an empty
    // list.
    for (const auto& c : cases) {
        log.Clear();
        c.raise();
        EXPECT_EQ(log.Texts(), Lines{c.text});
        ASSERT_FALSE(log.entries.empty());
        EXPECT_EQ(log.entries[0].level, engine::LogLevel::Info) << c.text;
    }
}

// Follows three interstitial requests, of which just the middle one finds an ad ready: failed,
// shown, failed. The banner and rewarded events are then raised by hand, without a real banner or
// video. The expected list is in order of occurrence and has a single show for the one
// interstitial that opened.
TEST_F(HubTest, AdEventsCarryTheNetworkAndPlacementAndOneShowPerInterstitialShown) {
    KXutils& k = MakeHub();
    k.ShowInterstitialAD();  // none ready: a load and a failed show
    // Gives the load started by the failed request time to finish, so that the second request
    // finds an ad.
    RunFor(0.6f);
    k.ShowInterstitialAD();
    RunFor(mediation.settings().interstitialSeconds + 0.1f);
    k.ShowInterstitialAD();  // shown ads are not ready again
    mediation.Events().bannerAdLoaded.Raise();
    mediation.Events().bannerAdClicked.Raise();
    // The ended event is what yields reward_received here; the rewarded event is not raised in
    // this test.
    mediation.Events().rewardedVideoAdEnded.Raise();

    EXPECT_EQ(log.Count("velta-script: I got InterstitialAdOpenedEvent"), 1);
    const auto rows = Events();
    std::vector<std::string> got;
    for (const auto& r : rows)
        if (r.action != "impression") {
            // Impression rows are left out because they are recorded beside the ad events and
            // would disturb the expected order. The rows that remain carry no duration, unlike the
            // show event of a timed rewarded video.
            got.push_back(r.action + " " + r.adType);
            EXPECT_EQ(r.network, "house-net");
            EXPECT_EQ(r.placement, "[AD_PLACEMENT_OR_UNIT_ID]");
            EXPECT_FALSE(r.duration);
        }
    EXPECT_EQ(got, (Lines{"failed_show interstitial", "show interstitial", "failed_show interstitial", "show banner",
                          "clicked banner", "reward_received rewarded_video"}));
}

TEST_F(HubTest, OnlyTheRewardedVideoThatShowsPaysItsOwnCallbackOnce) {
    mediation.SetFillMode(sdk::FillMode::Never);
    KXutils& k = MakeHub();
    // A true result adds 1 and a false one adds 100, so the sums tell both the number and the kind
    // of calls: 1 is a single success, 2 would mean paid twice, 100 a refusal.
    int first = 0, second = 0;
    const KXutils::RewardVideoCallback firstCallback = [&](bool rewarded) { first += rewarded ? 1 : 100; };
    k.ShowRewardedVideo(firstCallback);
    EXPECT_EQ(log.Texts(), Lines{"rewarded Video Not available"});
    EXPECT_TRUE(k.RewardSuccessEvent == firstCallback) << "stays pending";
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].action + " " + Events()[0].adType, "failed_show rewarded_video");

    mediation.SetFillMode(sdk::FillMode::Always);
    // The network has to try again before the new fill mode shows, so the test waits slightly
    // longer than one retry interval.
    RunFor(mediation.settings().retrySeconds + 0.1f);
    ASSERT_TRUE(mediation.IsRewardedVideoAvailable());
    // This request replaces the callback left pending by the first one. From here on the first
    // callback can no longer be paid, which is why its sum must still be 0 after the video closes.
    k.ShowRewardedVideo([&](bool rewarded) { second += rewarded ? 1 : 100; });
    RunFor(mediation.settings().rewardedSeconds + 0.2f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(k.RewardSuccessEvent);
    EXPECT_FALSE(k.currentRewardedVideoPlacement);
    RunFor(1.0f);
    EXPECT_EQ(second, 1) << "once";

    const auto rows = Events();
    ASSERT_FALSE(rows.empty());
    const auto& shown = rows.back();
    EXPECT_EQ(shown.action + " " + shown.adType, "show rewarded_video");
    ASSERT_TRUE(shown.duration);
    // Durations are in milliseconds, so anything from 4940 to 5060 passes.
    EXPECT_NEAR(static_cast<double>(*shown.duration), 5000.0, 60.0) << "timed from started to closed";
    // Two requests were made but one video played, so one impression is expected; the failed
    // request records none.
    int impressions = 0;
    for (const auto& r : rows)
        if (r.action == "impression") {
            ++impressions;
            EXPECT_EQ(r.adType, "rewarded_video") << "impressions spell the ad type as ad events do";
        }
    EXPECT_EQ(impressions, 1);
}

// Raises the closed event by hand in three situations on the same hub. The order counts: the first
// part leaves no callback pending and no event recorded, and the second relies on both, since it
// expects an unchanged calls list and exactly one row.
TEST_F(HubTest, ClosedEventWithAndWithoutStartedAndPendingCallback) {
    KXutils& k = MakeHub();
    MediationEvents& e = mediation.Events();
    std::vector<bool> calls;

    // No started event: the callback runs, no show event.
    k.RewardSuccessEvent = [&](bool r) { calls.push_back(r); };
    e.rewardedVideoAdClosed.Raise();
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_FALSE(k.RewardSuccessEvent);
    EXPECT_TRUE(Events().empty());

    // Started, no pending callback: the log and the timed show event only.
    log.Clear();
    // Started sets the current placement and starts the timer; closed turns the elapsed time into
    // the duration of a show event and clears the placement. Without a started event there is
    // nothing to time, hence no row in the first part.
    e.rewardedVideoAdStarted.Raise();
    EXPECT_EQ(k.currentRewardedVideoPlacement, std::optional<std::string>("[AD_PLACEMENT_OR_UNIT_ID]"));
    RunFor(2.0f);
    e.rewardedVideoAdClosed.Raise();
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(log.Texts(), (Lines{"velta-script: I got RewardedVideoAdStartedEvent",
                                  "velta-script: I got RewardedVideoAdClosedEvent"}));
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].action, "show");
    EXPECT_EQ(Events()[0].duration, 2000);
    EXPECT_FALSE(k.currentRewardedVideoPlacement);

    // A callback that starts the next rewarded flow keeps the new one pending.
    KXutils::RewardVideoCallback next = [&](bool r) { calls.push_back(!r); };
    // The pending callback puts a new one in its own place while it runs. The closed handler
    // therefore has to empty RewardSuccessEvent before the call, because emptying it afterwards
    // would drop the new one. The new callback is not run here, just compared.
    k.RewardSuccessEvent = [&](bool) { k.RewardSuccessEvent = next; };
    e.rewardedVideoAdClosed.Raise();
    EXPECT_TRUE(k.RewardSuccessEvent == next);
}

// Pausing the application stops the timer and resuming continues it, provided a rewarded video has
// started. Here 1.0 s passes before the pause, 3.0 s during it and 0.5 s after it, so the recorded
// duration is 1000 + 500 = 1500 ms rather than 4500.
TEST_F(HubTest, AppPausesPauseTheRunningRewardedTimerOnly) {
    KXutils& k = MakeHub();
    rt.SendApplicationPause(true);  // no timer: nothing happens
    rt.SendApplicationPause(false);
    // A resume must not start a timer where none was paused, or time would be counted without a
    // video.
    EXPECT_FALSE(analytics.TimerRunning(KXutils::kAdPlacement));

    mediation.Events().rewardedVideoAdStarted.Raise();
    RunFor(1.0f);
    rt.SendApplicationPause(true);
    EXPECT_FALSE(analytics.TimerRunning(KXutils::kAdPlacement));
    RunFor(3.0f);
    rt.SendApplicationPause(false);
    EXPECT_TRUE(analytics.TimerRunning(KXutils::kAdPlacement));
    RunFor(0.5f);
    mediation.Events().rewardedVideoAdClosed.Raise();
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].duration, 1500) << "the paused stretch does not count";
    EXPECT_FALSE(k.currentRewardedVideoPlacement);
}

// VideoWatchedSuccessfully hands its argument to the pending callback and empties the slot, so the
// second call, with true, finds nothing to run. The single false in calls shows both.
TEST_F(HubTest, AFalseRewardChangesNothingInTheHub) {
    KXutils& k = MakeHub();
    std::vector<bool> calls;
    k.RewardSuccessEvent = [&](bool r) { calls.push_back(r); };
    k.VideoWatchedSuccessfully(false);
    k.VideoWatchedSuccessfully(true);  // nothing pending any more
    EXPECT_EQ(calls, std::vector<bool>{false});
    EXPECT_FALSE(k.RewardSuccessEvent);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(Events().empty());
}
