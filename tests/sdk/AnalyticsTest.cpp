// The local analytics SDK: events in analytics.sqlite, timers on frame time,
// impressions, and files that cannot be used.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Debug.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/common/ImpressionFeed.h"
#include "tests/support/TempDir.h"
#include "tests/support/SdkTestSupport.h"

using namespace sdk;
using sdk_test::EventRow;
using sdk_test::ReadEvents;
using sdk_test::RunFor;

TEST(LocalAnalytics, RecordsAdEventsAndImpressionsInTheDataFolder) {
    engine::test::TempDir data;
    engine::Runtime rt(sdk_test::Options(data.Path()));
    engine::CaptureSink log;
    LocalAnalytics& a = LocalAnalytics::Current();

    a.NewAdEvent(AdAction::Show, AdType::Banner, "net", "p", std::nullopt);
    EXPECT_TRUE(log.ContainsSubstring("dropped: Initialize has not been called"));

    a.Initialize();
    a.Initialize();
    EXPECT_EQ(a.initializeCount(), 2);
    a.NewAdEvent(AdAction::Show, AdType::Interstitial, "net", "[P]", std::nullopt);
    a.NewAdEvent(AdAction::FailedShow, AdType::RewardedVideo, "net", "[P]", 1500);
    ImpressionFeed::Current().Publish({"banner", "house", "DefaultBanner", 0.0});  // not listening yet
    a.SubscribeMediationImpressions();
    a.SubscribeMediationImpressions();
    ImpressionFeed::Current().Publish({"interstitial", "house", "DefaultInterstitial", 0.0});

    const auto rows = ReadEvents(data.Path() / "analytics.sqlite");
    ASSERT_EQ(rows.size(), 3u) << "one impression: listening is registered once, from when it was asked";
    EXPECT_EQ(rows[0].action, "show");
    EXPECT_EQ(rows[0].adType, "interstitial");
    EXPECT_EQ(rows[0].network, "net");
    EXPECT_EQ(rows[0].placement, "[P]");
    EXPECT_FALSE(rows[0].duration);
    EXPECT_EQ(rows[1].action, "failed_show");
    EXPECT_EQ(rows[1].adType, "rewarded_video");
    EXPECT_EQ(rows[1].duration, 1500);
    EXPECT_EQ(rows[2].action, "impression");
    EXPECT_EQ(rows[2].adType, "interstitial");
}

TEST(LocalAnalytics, TimersMeasureRunningTimeWithoutPauses) {
    engine::test::TempDir data;
    engine::Runtime rt(sdk_test::Options(data.Path()));
    LocalAnalytics& a = LocalAnalytics::Current();
    a.StartTimer("t");
    RunFor(rt, 1.0f);
    a.PauseTimer("t");
    a.PauseTimer("t");
    RunFor(rt, 5.0f);
    a.ResumeTimer("t");
    a.ResumeTimer("t");
    RunFor(rt, 0.5f);
    EXPECT_EQ(a.StopTimer("t"), 1500);
    EXPECT_EQ(a.StopTimer("t"), 0) << "stopped timers are gone";
    EXPECT_EQ(a.StopTimer("never started"), 0);
}

TEST(LocalAnalytics, AnUnusableFileIsMovedAsideAndAFreshOneStarted) {
    engine::test::TempDir data;
    { std::ofstream(data.Path() / "analytics.sqlite") << "not a database, but somebody's bytes"; }
    engine::Runtime rt(sdk_test::Options(data.Path()));
    engine::CaptureSink log;
    LocalAnalytics& a = LocalAnalytics::Current();
    a.Initialize();
    a.NewAdEvent(AdAction::Clicked, AdType::Banner, "net", "p", std::nullopt);
    EXPECT_TRUE(log.ContainsSubstring("is not a usable event file"));
    EXPECT_EQ(ReadEvents(data.Path() / "analytics.sqlite").size(), 1u);
    int asideFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
        if (entry.path().filename().string().rfind("analytics.sqlite.corrupt-", 0) == 0) {
            ++asideFiles;
            std::ifstream in(entry.path());
            std::string text((std::istreambuf_iterator<char>(in)), {});
            EXPECT_EQ(text, "not a database, but somebody's bytes") << "nothing is lost";
        }
    EXPECT_EQ(asideFiles, 1);
}
