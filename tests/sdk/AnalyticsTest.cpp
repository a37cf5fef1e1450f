// The local analytics SDK: events in analytics.sqlite, timers on frame time,
// impressions, and files that cannot be used.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "engine/core/Debug.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/common/ImpressionFeed.h"
#include "tests/support/RunUnprivileged.h"
#include "tests/support/SdkTestSupport.h"
#include "tests/support/TempDir.h"

using namespace sdk;
using sdk_test::EventRow;
using sdk_test::ReadEvents;
using sdk_test::RunFor;

TEST(LocalAnalytics, RecordsAdEventsAndImpressionsInTheDataFolder) {
    engine::test::TempDir data;
    engine::Runtime rt(sdk_test::Options(data.Path()));
    // The sink has to exist before the first call that logs, or the message about the dropped
    // event would be missed.
    engine::CaptureSink log;
    LocalAnalytics& a = LocalAnalytics::Current();

    // This event is dropped rather than queued for later: it is not among the three rows read at
    // the end.
    a.NewAdEvent(AdAction::Show, AdType::Banner, "net", "p", std::nullopt);
    EXPECT_TRUE(log.ContainsSubstring("dropped: Initialize has not been called"));

    // The second call is counted but changes nothing else; the events that follow are still stored
    // once each.
    a.Initialize();
    a.Initialize();
    EXPECT_EQ(a.initializeCount(), 2);
    // Without a duration the stored value stays empty, which the check on the first row tells
    // apart from zero.
    a.NewAdEvent(AdAction::Show, AdType::Interstitial, "net", "[P]", std::nullopt);
    a.NewAdEvent(AdAction::FailedShow, AdType::RewardedVideo, "net", "[P]", 1500);
    ImpressionFeed::Current().Publish({"banner", "house", "DefaultBanner", 0.0});  // not listening yet
    // Subscribing twice must not double the rows, and the feed does not replay the banner
    // impression published above.
    a.SubscribeMediationImpressions();
    a.SubscribeMediationImpressions();
    ImpressionFeed::Current().Publish({"interstitial", "house", "DefaultInterstitial", 0.0});

    // The file is read while the runtime is still up, so the events must have been written as they
    // were recorded, not at shutdown.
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

TEST(LocalAnalytics, TheEventFileKeepsOnlyTheNewestEvents) {
    engine::test::TempDir data;
    const auto file = data.Path() / "analytics.sqlite";
    // The limits come from the class, so the test still fits when they are changed.
    constexpr int kKept = LocalAnalytics::kKeptEvents;
    {
        // A file grown by months of play (written in one go: one commit per
        // event would make the test slow).
        engine::Runtime rt(sdk_test::Options(data.Path()));
        // This creates the events table that the raw INSERT below depends on.
        LocalAnalytics::Current().Initialize();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // The recursive query counts from 1 to kKept + 700 and inserts "old1", "old2" and so on in
        // one transaction. Going around NewAdEvent means that no trim happens while the file is
        // being filled.
        const std::string fill = "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                 std::to_string(kKept + 700) +
                                 ") INSERT INTO events(action, placement) SELECT 'show', 'old' || i FROM n; COMMIT;";
        ASSERT_EQ(sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // The first runtime ended with its block, so this one has to open the overfull file afresh,
    // and that opening is what trims it.
    engine::Runtime rt(sdk_test::Options(data.Path()));
    LocalAnalytics& a = LocalAnalytics::Current();
    a.Initialize();
    auto rows = ReadEvents(file);
    ASSERT_EQ(rows.size(), static_cast<size_t>(kKept)) << "trimmed when the file is opened";
    // The file held kKept + 700 rows and the oldest 700 were removed, so the first survivor is
    // number 701 whatever kKept is.
    EXPECT_EQ(rows.front().placement, "old701");
    EXPECT_EQ(rows.back().placement, "old" + std::to_string(kKept + 700)) << "the newest stay";

    // The file may grow past the limit between trims. After kTrimEvery - 1 new events nothing has
    // been removed yet, and the next event brings the count back to kKept.
    for (int i = 1; i <= LocalAnalytics::kTrimEvery; ++i) {
        a.NewAdEvent(AdAction::Show, AdType::Banner, "net", "new" + std::to_string(i), std::nullopt);
        if (i == LocalAnalytics::kTrimEvery - 1) {
            EXPECT_EQ(ReadEvents(file).size(), static_cast<size_t>(kKept + i)) << "between trims";
        }
    }
    rows = ReadEvents(file);
    EXPECT_EQ(rows.size(), static_cast<size_t>(kKept)) << "trimmed again while recording";
    EXPECT_EQ(rows.back().placement, "new" + std::to_string(LocalAnalytics::kTrimEvery));
}

TEST(LocalAnalytics, TimersMeasureRunningTimeWithoutPauses) {
    engine::test::TempDir data;
    engine::Runtime rt(sdk_test::Options(data.Path()));
    LocalAnalytics& a = LocalAnalytics::Current();
    // Timers work without Initialize, as this test never calls it.
    a.StartTimer("t");
    RunFor(rt, 1.0f);
    a.PauseTimer("t");
    // A repeated pause or resume has no effect. Only the running stretches count: 1.0 s + 0.5 s =
    // 1500 ms, with the 5 s pause left out.
    a.PauseTimer("t");
    RunFor(rt, 5.0f);
    a.ResumeTimer("t");
    a.ResumeTimer("t");
    RunFor(rt, 0.5f);
    EXPECT_EQ(a.StopTimer("t"), 1500);
    // Stopping returns the time and removes the timer, so a second stop gives the same 0 as a name
    // that was never started.
    EXPECT_EQ(a.StopTimer("t"), 0) << "stopped timers are gone";
    EXPECT_EQ(a.StopTimer("never started"), 0);
}

TEST(LocalAnalytics, AnUnusableFileIsMovedAsideAndAFreshOneStarted) {
    engine::test::TempDir data;
    { std::ofstream(data.Path() / "analytics.sqlite") << "not a database, but somebody's bytes"; }
    engine::Runtime rt(sdk_test::Options(data.Path()));
    // Capturing begins before Initialize, because the complaint about the file is raised from
    // there on.
    engine::CaptureSink log;
    LocalAnalytics& a = LocalAnalytics::Current();
    a.Initialize();
    a.NewAdEvent(AdAction::Clicked, AdType::Banner, "net", "p", std::nullopt);
    EXPECT_TRUE(log.ContainsSubstring("is not a usable event file"));
    // The fresh database takes over the original name, and the event recorded after the failure is
    // already in it.
    EXPECT_EQ(ReadEvents(data.Path() / "analytics.sqlite").size(), 1u);
    int asideFiles = 0;
    // The suffix after "corrupt-" is not fixed, so the folder is searched by prefix; rfind with
    // position 0 is a starts-with test. Exactly one match is expected.
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
        if (entry.path().filename().string().rfind("analytics.sqlite.corrupt-", 0) == 0) {
            ++asideFiles;
            std::ifstream in(entry.path());
            // Stream buffer iterators copy every byte, spaces included, where reading with >>
            // would stop at the first space.
            std::string text((std::istreambuf_iterator<char>(in)), {});
            EXPECT_EQ(text, "not a database, but somebody's bytes") << "nothing is lost";
        }
    EXPECT_EQ(asideFiles, 1);
}

TEST(LocalAnalytics, AReadOnlyFileStaysAndTheRunsEventsAreKeptInMemoryWithOneError) {
    engine::test::TempDir data;
    const auto file = data.Path() / "analytics.sqlite";
    {
        // A first, normal run leaves a valid file with one event, the row that must still be there
        // alone at the end.
        engine::Runtime rt(sdk_test::Options(data.Path()));
        LocalAnalytics::Current().Initialize();
        LocalAnalytics::Current().NewAdEvent(AdAction::Show, AdType::Banner, "net", "earlier", std::nullopt);
    }
    namespace fs = std::filesystem;
    // The folder is closed to writing by others as well as the file, so they can neither change
    // the file nor rename it or create another beside it.
    fs::permissions(data.Path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(file, fs::perms::owner_read | fs::perms::others_read);
    // Permission bits do not hold back a root process, hence the run without privileges. The
    // lambda hands its findings back as one string, and the comparison is made outside it.
    const std::string report = engine::test::RunUnprivileged([&] {
        engine::Debug::SetStderrEnabled(false);
        engine::CaptureSink log;
        engine::Runtime rt(sdk_test::Options(data.Path()));
        LocalAnalytics& a = LocalAnalytics::Current();
        a.Initialize();
        for (int i = 0; i < 3; ++i) a.NewAdEvent(AdAction::Show, AdType::Banner, "net", "now", std::nullopt);
        // The report joins the event count with every captured log line. Comparing the whole
        // string therefore proves that three events led to a single error and no other message.
        std::string r = std::to_string(a.eventsRecorded()) + " recorded";
        for (const std::string& line : log.Texts()) r += "; " + line;
        return r;
    });
    EXPECT_EQ(report, "3 recorded; analytics: cannot write " + file.string() +
                          " (it is read-only); events of this run are kept in memory only");
    const auto rows = ReadEvents(file);
    ASSERT_EQ(rows.size(), 1u) << "the file is left as it was";
    EXPECT_EQ(rows[0].placement, "earlier");
    // A read-only file is treated differently from a damaged one: it is not moved aside.
    for (const auto& entry : fs::directory_iterator(data.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
}
