// The whole catalogue is a set of puzzles: every level of the game scene is
// won by its own hint line, and from the fourth on it is lost with no line
// (a dot far from the action, so the car starts) and with a short flat line
// on the ground just ahead of the car, by a hazard or a stall well within
// the attempt limit. The level count is the catalogue's own, read from the
// game scene, so a level added there is covered here. All attempts are
// played side by side in this one process (AttemptPool).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "apps/linedrive/AttemptPool.h"

namespace {

using linedrive::AttemptOutcome;
using linedrive::AttemptSpec;
using Strategy = linedrive::Autoplay::Strategy;

// The first levels teach a move each and need not be losable by these two.
constexpr int kFirstLosable = 4;
// A loss by a hazard or a stall comes well before autoplay gives up.
constexpr float kQuickLoss = 12.0f;

// The length of LevelManager's `Levels` in the game scene.
size_t CatalogueSize() {
    std::ifstream in(std::filesystem::path(LD_SOURCE_ROOT) / "assets" / "scenes" / "game.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    size_t count = 0;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (node.is_object() && node.value("type", "") == "LevelManager") count = node["fields"]["Levels"].size();
        if (node.is_structured())
            for (const auto& child : node) walk(child);
    };
    walk(scene);
    return count;
}

}  // namespace

TEST(Catalogue, EveryLevelIsWonByItsHintAndLaterOnesLostWithoutALine) {
    const size_t levels = CatalogueSize();
    ASSERT_GE(levels, static_cast<size_t>(kFirstLosable)) << "the game scene lists its levels";
    struct Case {
        Strategy strategy;
        const char* name;
        bool wins;
        size_t from;  // index of the first level played
    };
    std::vector<AttemptSpec> specs;
    std::vector<Case> cases;
    for (const Case& c : {Case{Strategy::Hint, "hint", true, 0}, Case{Strategy::None, "none", false, kFirstLosable - 1},
                          Case{Strategy::Flat, "flat", false, kFirstLosable - 1}})
        for (size_t level = c.from; level < levels; ++level) {
            AttemptSpec spec;
            spec.level = static_cast<int>(level);
            spec.strategy = c.strategy;
            spec.untilOutcome = true;
            specs.push_back(spec);
            cases.push_back(c);
        }

    const std::vector<AttemptOutcome> outcomes = linedrive::AttemptPool().Run(specs);
    ASSERT_EQ(outcomes.size(), specs.size());
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const AttemptOutcome& o = outcomes[i];
        const int number = specs[i].level + 1;
        const std::string what = "level " + std::to_string(number) + ", " + cases[i].name + ": " + o.report + o.error;
        ASSERT_TRUE(o.finished) << what;
        EXPECT_EQ(o.report.rfind("level " + std::to_string(number) + ": ", 0), 0u) << what;
        EXPECT_EQ(o.won, cases[i].wins) << what;
        if (!cases[i].wins) {
            EXPECT_LT(o.seconds, kQuickLoss) << "lost by a hazard or a stall, not given up: " << what;
        }
    }
}
