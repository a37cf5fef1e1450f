// The level tools run end to end by the real executable on level 1 (a gap
// in the road: a bridge wins it, a dot in the sky loses it): attempt's
// outcome line and exit status, the replay the game keeps and its playback
// (headless and in the window),
// rate's and solve's figures repeated for a seed whatever the number and
// kind of workers, and the clear refusal of bad lines and levels.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "apps/linedrive/Replay.h"
#include "tests/support/AppRun.h"
#include "tests/support/GameTestSupport.h"

namespace {

using engine::test::AppRun;
using engine::test::RunApp;

std::string Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
    return file.string();
}

const std::regex kOutcome(R"(level 1: (won|lost) after (\d+\.\d) s, coins (\d+) -> (\d+)\n)");

// The hint of level 1: a bridge over the gap.
constexpr const char* kBridge = R"({"points": [[-2.1, -2.2], [2.1, -2.2]]})";
constexpr const char* kDot = R"({"points": [[-1.0, 3.0], [-0.7, 3.0]]})";

}  // namespace

TEST(LevelTools, AttemptPlaysTheGivenLine) {
    game_test::ScratchDir dir;
    struct Case {
        const char* line;
        const char* outcome;
        int status;
    };
    for (const Case& c : {Case{kBridge, "won", 0}, Case{kDot, "lost", 1}}) {
        const AppRun run = RunApp({"attempt", "--level", "1", "--line", Write(dir.Path() / "line.json", c.line)});
        std::smatch m;
        ASSERT_TRUE(std::regex_match(run.output, m, kOutcome)) << "autoplay's line, got \"" << run.output << "\"";
        EXPECT_EQ(m[1], c.outcome) << c.line;
        EXPECT_EQ(run.status, c.status) << c.line;
    }
}

TEST(LevelTools, KeptReplayPlaysBackToTheSameOutcome) {
    game_test::ScratchDir dir;
    const AppRun played = RunApp({"--headless", "--autoplay", "--levels", "1", "--data-dir", dir.Path().string()});
    ASSERT_EQ(played.status, 0) << played.output;
    const auto file = dir.Path() / "replays" / "level-1.json";
    ASSERT_TRUE(std::filesystem::exists(file)) << "the game keeps the attempt";
    const linedrive::Replay kept = linedrive::Replay::Load(file);
    EXPECT_EQ(kept.level, 1);
    EXPECT_EQ(kept.outcome, "won");
    EXPECT_GE(kept.points.size(), 2u);

    const AppRun replayed = RunApp({"replay", "--headless", file.string()});
    EXPECT_EQ(replayed.status, 0);
    EXPECT_EQ(replayed.output, played.output) << "the same line at the same moments: the same outcome and time";

    // The window (SDL's dummy video driver) runs on real frame times: the
    // same outcome, at about the same time.
    const AppRun shown = RunApp({"replay", file.string()});
    EXPECT_EQ(shown.status, 0);
    EXPECT_TRUE(std::regex_match(shown.output, kOutcome)) << shown.output;
    EXPECT_EQ(shown.output.substr(0, 14), "level 1: won a") << shown.output;
}

TEST(LevelTools, BadLinesAndLevelsAreRefused) {
    game_test::ScratchDir dir;
    struct Case {
        std::vector<std::string> args;
        std::string told;  // what standard error must say
    };
    const std::string bad = Write(dir.Path() / "bad.json", R"({"points": [[0, 0]]})");
    const std::string noLevel = Write(dir.Path() / "nolevel.json", kBridge);
    const std::string bridge = Write(dir.Path() / "bridge.json", kBridge);
    for (const Case& c :
         {Case{{"attempt", "--level", "1", "--line", bad}, bad + ": /points: a line needs"},
          Case{{"attempt", "--level", "1", "--line", "/nonexistent.json"}, "/nonexistent.json: cannot be read"},
          Case{{"replay", "--headless", noLevel}, "/level"},
          Case{{"attempt", "--level", "99", "--line", bridge}, "there is no level 99"},
          Case{{"rate", "--level", "99", "--samples", "2"}, "there is no level 99"}}) {
        const AppRun run = RunApp(c.args);
        EXPECT_EQ(run.status, 2) << run.command;
        EXPECT_NE(run.errors.find(c.told), std::string::npos) << run.command << "\n" << run.errors;
    }
}

TEST(LevelTools, RateIsTheSameForASeedWithAnyWorkers) {
    const AppRun two = RunApp({"rate", "--level", "1", "--samples", "6", "--seed", "5", "--workers", "2"});
    const AppRun four = RunApp({"rate", "--level", "1", "--samples", "6", "--seed", "5", "--workers", "3"});
    const AppRun threads =
        RunApp({"rate", "--level", "1", "--samples", "6", "--seed", "5", "--workers", "3", "--threads"});
    ASSERT_EQ(two.status, 0);
    const std::regex share(R"((?:.*\n)*(0|1)\.\d{4}\n)");
    EXPECT_TRUE(std::regex_match(two.output, share)) << "a share from 0 to 1 last, got \"" << two.output << "\"";
    EXPECT_EQ(two.output, four.output);
    EXPECT_EQ(threads.output, four.output) << "worker threads rate as worker processes do";
    EXPECT_EQ(four.errors.find("attempts play on threads"), std::string::npos) << four.errors;
}

TEST(LevelTools, SolveFindsTheSameWinningLineForASeed) {
    game_test::ScratchDir dir;
    const AppRun two = RunApp({"solve", "--level", "1", "--budget", "30", "--seed", "3", "--workers", "3"});
    const AppRun four = RunApp({"solve", "--level", "1", "--budget", "30", "--seed", "3", "--workers", "4"});
    ASSERT_EQ(two.status, 0) << "level 1 is solved well within the budget";
    EXPECT_EQ(two.output, four.output);
    const AppRun check = RunApp({"attempt", "--level", "1", "--line", Write(dir.Path() / "solved.json", two.output)});
    EXPECT_EQ(check.status, 0) << "the printed line wins: " << check.output;
}
