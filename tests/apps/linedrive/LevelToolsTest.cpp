// The level tools run end to end by the real executable on level 1 (a gap
// in the road: a bridge wins it, a dot in the sky loses it): attempt's
// outcome line and exit status, the replay the game keeps and its playback
// (headless and in the window),
// rate's and solve's figures repeated for a seed whatever the number of
// workers, and the clear refusal of bad lines and levels.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "apps/linedrive/Replay.h"
#include "tests/support/GameTestSupport.h"

namespace {

struct Exit {
    int status = -1;
    std::string out;
};

// Runs the executable with `args`; standard error goes to `errFile` when given.
Exit Linedrive(const std::string& args, const std::string& errFile = "/dev/null") {
    const std::string cmd =
        std::string("SDL_VIDEODRIVER=dummy \"") + LD_LINEDRIVE_EXE + "\" " + args + " 2>\"" + errFile + "\"";
    Exit run;
    FILE* out = popen(cmd.c_str(), "r");
    if (!out) return run;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), out)) run.out += buffer.data();
    const int raw = pclose(out);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

std::string Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
    return file.string();
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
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
        const Exit run = Linedrive("attempt --level 1 --line \"" + Write(dir.Path() / "line.json", c.line) + "\"");
        std::smatch m;
        ASSERT_TRUE(std::regex_match(run.out, m, kOutcome)) << "autoplay's line, got \"" << run.out << "\"";
        EXPECT_EQ(m[1], c.outcome) << c.line;
        EXPECT_EQ(run.status, c.status) << c.line;
    }
}

TEST(LevelTools, KeptReplayPlaysBackToTheSameOutcome) {
    game_test::ScratchDir dir;
    const Exit played = Linedrive("--headless --autoplay --levels 1 --data-dir \"" + dir.Path().string() + "\"");
    ASSERT_EQ(played.status, 0) << played.out;
    const auto file = dir.Path() / "replays" / "level-1.json";
    ASSERT_TRUE(std::filesystem::exists(file)) << "the game keeps the attempt";
    const linedrive::Replay kept = linedrive::Replay::Load(file);
    EXPECT_EQ(kept.level, 1);
    EXPECT_EQ(kept.outcome, "won");
    EXPECT_GE(kept.points.size(), 2u);

    const Exit replayed = Linedrive("replay --headless \"" + file.string() + "\"");
    EXPECT_EQ(replayed.status, 0);
    EXPECT_EQ(replayed.out, played.out) << "the same line at the same moments: the same outcome and time";

    // The window (SDL's dummy video driver) runs on real frame times: the
    // same outcome, at about the same time.
    const Exit shown = Linedrive("replay \"" + file.string() + "\"");
    EXPECT_EQ(shown.status, 0);
    EXPECT_TRUE(std::regex_match(shown.out, kOutcome)) << shown.out;
    EXPECT_EQ(shown.out.substr(0, 14), "level 1: won a") << shown.out;
}

TEST(LevelTools, BadLinesAndLevelsAreRefused) {
    game_test::ScratchDir dir;
    const std::string err = (dir.Path() / "err.txt").string();
    struct Case {
        std::string args;
        std::string told;  // what standard error must say
    };
    const std::string bad = Write(dir.Path() / "bad.json", R"({"points": [[0, 0]]})");
    const std::string noLevel = Write(dir.Path() / "nolevel.json", kBridge);
    const std::string bridge = Write(dir.Path() / "bridge.json", kBridge);
    for (const Case& c : {Case{"attempt --level 1 --line \"" + bad + "\"", bad + ": /points: a line needs"},
                          Case{"attempt --level 1 --line /nonexistent.json", "/nonexistent.json: cannot be read"},
                          Case{"replay --headless \"" + noLevel + "\"", "/level"},
                          Case{"attempt --level 99 --line \"" + bridge + "\"", "there is no level 99"},
                          Case{"rate --level 99 --samples 2", "there is no level 99"}}) {
        const Exit run = Linedrive(c.args, err);
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_NE(Read(err).find(c.told), std::string::npos) << c.args << "\n" << Read(err);
    }
}

TEST(LevelTools, RateIsTheSameForASeedWithAnyWorkers) {
    const Exit two = Linedrive("rate --level 1 --samples 6 --seed 5 --workers 2");
    const Exit four = Linedrive("rate --level 1 --samples 6 --seed 5 --workers 3");
    ASSERT_EQ(two.status, 0);
    const std::regex share(R"((?:.*\n)*(0|1)\.\d{4}\n)");
    EXPECT_TRUE(std::regex_match(two.out, share)) << "a share from 0 to 1 last, got \"" << two.out << "\"";
    EXPECT_EQ(two.out, four.out);
}

TEST(LevelTools, SolveFindsTheSameWinningLineForASeed) {
    game_test::ScratchDir dir;
    const Exit two = Linedrive("solve --level 1 --budget 30 --seed 3 --workers 3");
    const Exit four = Linedrive("solve --level 1 --budget 30 --seed 3 --workers 4");
    ASSERT_EQ(two.status, 0) << "level 1 is solved well within the budget";
    EXPECT_EQ(two.out, four.out);
    const Exit check = Linedrive("attempt --level 1 --line \"" + Write(dir.Path() / "solved.json", two.out) + "\"");
    EXPECT_EQ(check.status, 0) << "the printed line wins: " << check.out;
}
