// Autoplay against a small fixture game, in process: a level any line wins,
// one where the car stalls against a wall, and one without a hint. What it
// reports, how it goes on after a loss, and when it gives up.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "apps/linedrive/Autoplay.h"
#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"
#include "tests/support/GameTestSupport.h"

using linedrive::Autoplay;

namespace {

class AutoplayFlow : public ::testing::Test {
protected:
    // Plays from the stored level until autoplay is done (or a bound well
    // beyond any of these runs), and returns the printed lines.
    std::vector<std::string> Play(int attempts) {
        world.Start();
        Autoplay::Options options;
        options.attempts = attempts;
        options.frameTime = game_test::GameWorld::kDt;
        Autoplay autoplay(world.runtime(), options, report_);
        for (int frame = 0; frame < 60 * 32 && !autoplay.Finished(); ++frame) {
            autoplay.BeforeFrame();
            world.Frames(1);
        }
        EXPECT_TRUE(autoplay.Finished());
        status_ = autoplay.ExitStatus();
        std::vector<std::string> lines;
        std::istringstream in(report_.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // The seconds of a "level <n>: <outcome> after <s> s, coins <a> -> <b>"
    // line, after checking the rest of it.
    static double Seconds(const std::string& line, int level, const std::string& outcome, int before, int after) {
        std::smatch m;
        static const std::regex format(R"(level (\d+): (won|lost) after (\d+\.\d) s, coins (-?\d+) -> (-?\d+))");
        if (!std::regex_match(line, m, format)) {
            ADD_FAILURE() << "\"" << line << "\"";
            return -1;
        }
        EXPECT_EQ(std::stoi(m[1]), level) << line;
        EXPECT_EQ(m[2], outcome) << line;
        EXPECT_EQ(std::stoi(m[4]), before) << line;
        EXPECT_EQ(std::stoi(m[5]), after) << line;
        return std::stod(m[3]);
    }

    game_test::GameWorld world{"apps/linedrive"};
    std::ostringstream report_;
    int status_ = -1;
};

}  // namespace

TEST_F(AutoplayFlow, ALossIsReportedAndTheSameLevelIsPlayedAgainAfterTheRestart) {
    const std::vector<std::string> lines = Play(0);
    ASSERT_EQ(lines.size(), 3u) << "by default as many attempts as the catalogue has levels";
    EXPECT_LT(Seconds(lines[0], 1, "won", 100, 110), 2.0);
    EXPECT_GE(Seconds(lines[1], 2, "lost", 110, 110), 5.0) << "the stall budget ran out against the wall";
    Seconds(lines[2], 2, "lost", 110, 110);
    EXPECT_EQ(status_, 1) << "not every attempt was won";
    EXPECT_EQ(LevelManager::levelIndex.Get(), 1) << "a loss never moves on";
    EXPECT_EQ(GameManager::skipCount.Get(), 2) << "each loss ran to its end (the fade and the restart)";
}

TEST_F(AutoplayFlow, ALevelWithoutALineToDrawStopsTheRunWithAnError) {
    world.store().SetInt("levelIndex", 2);
    const std::vector<std::string> lines = Play(1);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(world.log.Contains("autoplay: level 3 has no line to draw"));
    EXPECT_EQ(status_, 1);
}
