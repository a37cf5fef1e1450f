// The linedrive executable playing three levels by itself from a fresh data
// folder, headless: it starts in the loading scene, the hub reports the ad
// events of every won level and the analytics file agrees, and the x2 offer
// doubles exactly the level rewards when an advertisement can show and
// grants nothing when none can.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "sdk/analytics/LocalAnalytics.h"
#include "tests/support/AppRun.h"
#include "tests/support/SdkTestSupport.h"
#include "tests/support/TempDir.h"

namespace gateway_test {
namespace {

struct Level {
    int number = 0;
    bool won = false;
    int gained = 0;  // coins after the level minus before it
};

struct RunResult {
    int status = -1;
    std::vector<Level> levels;  // from the report lines
    std::vector<std::string> log;
    std::vector<sdk_test::EventRow> events;

    int LogCount(const std::string& text) const {
        int n = 0;
        for (const std::string& line : log) n += line == text;
        return n;
    }
};

// "level 2: won after 4.1 s, coins 120 -> 145"
bool ParseLevel(const std::string& line, Level& level) {
    char outcome[8] = {};
    float seconds = 0;
    int before = 0, after = 0;
    if (std::sscanf(line.c_str(), "level %d: %7s after %f s, coins %d -> %d", &level.number, outcome, &seconds, &before,
                    &after) != 5)
        return false;
    level.won = std::string(outcome) == "won";
    level.gained = after - before;
    return true;
}

// `options`: more arguments, separated by spaces.
RunResult Play(const std::string& options) {
    engine::test::TempDir data;
    std::vector<std::string> arguments{"--headless", "--autoplay", "--levels", "3", "--data-dir", data.Path().string()};
    std::istringstream more(options);
    for (std::string a; more >> a;) arguments.push_back(a);
    const auto app = engine::test::RunApp(arguments);
    RunResult run;
    run.status = app.status;
    for (const std::string& line : app.OutputLines()) {
        Level level;
        if (ParseLevel(line, level)) run.levels.push_back(level);
    }
    run.log = app.LogLines();
    run.events = sdk_test::ReadEvents(data.Path() / sdk::LocalAnalytics::kFileName);
    return run;
}

int Shows(const RunResult& run, const std::string& adType) {
    int n = 0;
    for (const auto& e : run.events) n += e.action == "show" && e.adType == adType;
    return n;
}

TEST(AutoplayAds, PlaysFromTheLoadingSceneWithAnInterstitialAfterEveryWin) {
    const RunResult run = Play("");
    ASSERT_EQ(run.status, 0) << testing::PrintToString(run.log);
    ASSERT_EQ(run.levels.size(), 3u);
    for (const Level& level : run.levels) EXPECT_TRUE(level.won) << level.number;

    // The hub of the loading scene started the SDKs before the game scene.
    EXPECT_EQ(run.LogCount("velta-script: I got RewardedVideoAvailabilityChangedEvent, value = True"), 1);
    for (const std::string& line : run.log) EXPECT_EQ(line.find("no SDK hub"), std::string::npos) << line;

    EXPECT_EQ(run.LogCount("velta-script: I got InterstitialAdOpenedEvent"), 3);
    EXPECT_EQ(Shows(run, "interstitial"), 3) << "one show event per interstitial shown";
}

TEST(AutoplayAds, TheX2OfferDoublesTheRewardsOnlyWhenAnAdvertisementShows) {
    const RunResult plain = Play("");
    ASSERT_EQ(plain.levels.size(), 3u);
    const struct {
        const char* options;
        int factor;
        int notAvailable;  // "rewarded Video Not available" lines
    } cases[] = {{"--x2", 2, 0}, {"--x2 --ads never", 1, 3}, {"--x2 --offline", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        const RunResult run = Play(c.options);
        EXPECT_EQ(run.status, 0);
        ASSERT_EQ(run.levels.size(), plain.levels.size());
        for (size_t i = 0; i < run.levels.size(); ++i) {
            EXPECT_GT(plain.levels[i].gained, 0);
            EXPECT_EQ(run.levels[i].gained, c.factor * plain.levels[i].gained) << "level " << run.levels[i].number;
        }
        EXPECT_EQ(run.LogCount("rewarded Video Not available"), c.notAvailable);
        EXPECT_EQ(Shows(run, "rewarded_video"), c.factor == 2 ? 3 : 0);
    }
}

}  // namespace
}  // namespace gateway_test
