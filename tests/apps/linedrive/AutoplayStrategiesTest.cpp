// Levels 4 on must be losable: the real executable plays each of them
// headless, from a store of its own set to that level, with no line (a dot
// far from the action, so the car starts) and with a short flat line on the
// ground just ahead of the car. Both must lose the level, quickly: a hazard
// or a stall, well within the attempt limit of autoplay.

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>

#include "engine/prefs/PrefsStore.h"
#include "tests/support/AppRun.h"
#include "tests/support/TempDir.h"

namespace {

// The number of levels in the game's catalogue.
constexpr int kLastLevel = 30;

struct Case {
    int level;
    const char* strategy;
};

void PrintTo(const Case& c, std::ostream* os) { *os << "level " << c.level << ", " << c.strategy; }

class LosingStrategies : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(LosingStrategies, LoseTheLevel) {
    const Case& c = GetParam();
    engine::test::TempDir dir;
    {
        const auto store = engine::PrefsStore::Open(dir.Path());
        store->SetInt("levelIndex", c.level - 1);
    }
    const auto run = engine::test::RunApp(
        {"--headless", "--autoplay", "--levels", "1", "--strategy", c.strategy, "--data-dir", dir.Path().string()});
    const std::string& out = run.output;

    static const std::regex line(R"(level (\d+): (won|lost) after (\d+\.\d) s, coins (\d+) -> (\d+)\n)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(out, m, line)) << "one attempt line, got \"" << out << "\"";
    EXPECT_EQ(std::stoi(m[1]), c.level);
    EXPECT_EQ(m[2], "lost");
    EXPECT_LT(std::stod(m[3]), 12.0) << "lost by a hazard or a stall, not given up";
    EXPECT_EQ(m[4], m[5]) << "a loss pays nothing";
    EXPECT_EQ(run.status, 1) << "a lost attempt";
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (int level = 4; level <= kLastLevel; ++level)
        for (const char* strategy : {"none", "flat"}) cases.push_back({level, strategy});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Levels, LosingStrategies, ::testing::ValuesIn(AllCases()), [](const auto& info) {
    return "Level" + std::to_string(info.param.level) + "_" + info.param.strategy;
});
