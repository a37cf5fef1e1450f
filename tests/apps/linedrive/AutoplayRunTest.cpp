// The game played by itself, as `./play` does without a display: the real
// executable from the loading scene, headless, with a data folder of the
// test's own. It must win the catalogue in order and leave the store as a
// player who did so would: the rewards on top of the starting balance and
// the level index wrapped to the first level.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "tests/support/AppRun.h"
#include "tests/support/TempDir.h"

namespace {

// Level rewards of the game's catalogue, in play order.
constexpr std::array<int, 30> kRewards{20, 25,  30,  35,  40,  45,  50,  55,  60,  65,  70,  75,  80,  85,  90,
                                       95, 100, 105, 110, 115, 120, 110, 115, 120, 125, 130, 135, 140, 145, 150};
constexpr int kStartingCoins = 100;
// The levels whose hint line takes the coins pickup on its way: their win
// pays the pickup's bonus, 50 to 99 coins, on top of the reward.
constexpr std::array<int, 2> kBonusLevels{5, 17};
constexpr int kBonusLeast = 50, kBonusMost = 99;

struct Outcome {
    int status = -1;
    std::vector<std::string> lines;  // standard output
};

Outcome Autoplay(const std::filesystem::path& dataDir, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> arguments{"--headless", "--autoplay", "--data-dir", dataDir.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const auto run = engine::test::RunApp(arguments);
    return {run.status, run.OutputLines()};
}

// "level <n>: won after <s> s, coins <a> -> <b>", checked against the
// expected level and balances: <b> from `least` to `most`. Returns <b>.
int ExpectWon(const std::string& line, int level, int before, int least, int most) {
    static const std::regex format(R"(level (\d+): (won|lost) after (\d+\.\d) s, coins (-?\d+) -> (-?\d+))");
    std::smatch m;
    if (!std::regex_match(line, m, format)) {
        ADD_FAILURE() << "\"" << line << "\"";
        return before;
    }
    EXPECT_EQ(std::stoi(m[1]), level) << line;
    EXPECT_EQ(m[2], "won") << line;
    EXPECT_GT(std::stod(m[3]), 0.0) << line;
    EXPECT_LT(std::stod(m[3]), 10.0) << "each level is a short drive: " << line;
    EXPECT_EQ(std::stoi(m[4]), before) << line;
    const int after = std::stoi(m[5]);
    EXPECT_GE(after, least) << line;
    EXPECT_LE(after, most) << line;
    return after;
}

void ExpectWon(const std::string& line, int level, int before, int after) {
    ExpectWon(line, level, before, after, after);
}

}  // namespace

TEST(AutoplayRun, AFreshPlayerWinsEveryLevelInOrderAndWrapsToTheFirst) {
    engine::test::TempDir dir;
    const Outcome run = Autoplay(dir.Path());
    EXPECT_EQ(run.status, 0) << "every attempt was won";
    ASSERT_EQ(run.lines.size(), kRewards.size()) << "one line per attempt, one pass over the catalogue";
    int coins = kStartingCoins;
    for (size_t i = 0; i < kRewards.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        const bool bonus = std::find(kBonusLevels.begin(), kBonusLevels.end(), level) != kBonusLevels.end();
        const int paid = coins + kRewards[i];
        coins =
            ExpectWon(run.lines[i], level, coins, paid + (bonus ? kBonusLeast : 0), paid + (bonus ? kBonusMost : 0));
    }

    const auto store = engine::PrefsStore::Open(dir.Path());
    EXPECT_EQ(store->GetInt("Coins", -1), coins);
    EXPECT_EQ(store->GetInt("levelIndex", -1), 0) << "wrapped after the last level";
}

TEST(AutoplayRun, PlaysOnFromTheStoredLevelForTheAttemptsAsked) {
    engine::test::TempDir dir;
    {
        const auto store = engine::PrefsStore::Open(dir.Path());
        store->SetInt("Coins", 7);
        store->SetInt("levelIndex", static_cast<int>(kRewards.size()) - 1);
    }
    const Outcome run = Autoplay(dir.Path(), {"--levels", "2"});
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 2u);
    const int last = 7 + kRewards.back();
    ExpectWon(run.lines[0], static_cast<int>(kRewards.size()), 7, last);
    ExpectWon(run.lines[1], 1, last, last + kRewards.front());  // the last level is followed by the first

    const auto store = engine::PrefsStore::Open(dir.Path());
    EXPECT_EQ(store->GetInt("levelIndex", -1), 1);
}

TEST(AutoplayRun, RandomLinesFollowTheSeed) {
    const auto play = [](int seed) {
        engine::test::TempDir dir;
        return Autoplay(dir.Path(), {"--strategy", "random", "--levels", "6", "--seed", std::to_string(seed)});
    };
    const Outcome first = play(7), again = play(7), other = play(8);
    ASSERT_EQ(first.lines.size(), 6u);
    static const std::regex format(R"(level \d+: (won|lost) after \d+\.\d s, coins -?\d+ -> -?\d+)");
    for (const std::string& line : first.lines) EXPECT_TRUE(std::regex_match(line, format)) << line;
    EXPECT_EQ(again.lines, first.lines) << "the same seed draws the same lines";
    EXPECT_NE(other.lines, first.lines) << "another seed draws others";
}
