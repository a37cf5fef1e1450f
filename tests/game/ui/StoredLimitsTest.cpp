// Counters and balances at the ends of the int range: every way the game adds
// to or takes from them stops at the limit instead of wrapping round (a
// balance of 2147483640 plus a win must not turn into a debt). The
// sanitizer build runs these too, so a wrap would also be reported there.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "tests/game/ui/ScreensFixture.h"

using ui_test::Screens;

namespace {

struct LimitCase {
    const char* name;
    const char* key;  // stored before the scene starts
    int stored;
    std::function<void(GameManager&, UIManager&)> act;
    std::function<long long()> result;
    long long expected;
};

long long StoredCoins() { return GameManager::Coins.Get(); }

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class StoredLimits : public Screens, public ::testing::WithParamInterface<LimitCase> {};

const LimitCase kCases[] = {
    {"AWinsRewardStopsAtTheTopOfTheBalance", "Coins", INT_MAX - 7,
     [](GameManager& game, UIManager&) { game.UpdateRewards(); }, StoredCoins, INT_MAX},
    {"TheX2RewardOfAHugePendingRewardStopsAtTheTop", "Coins", 100,
     [](GameManager& game, UIManager&) {
         game.c = INT_MAX - 1;
         game._2XReward();
     },
     StoredCoins, INT_MAX},
    {"PickupsStopThePendingRewardAtTheTop", "Coins", 100,
     [](GameManager& game, UIManager&) {
         game.c = INT_MAX - 3;
         game.AddMoney(5);
         game.AddMoney(5);
     },
     []() -> long long { return GameManager::instance ? GameManager::instance->c : 0; }, INT_MAX},
    {"AddedCoinsStopAtTheTop", "Coins", INT_MAX - 7, [](GameManager&, UIManager& ui) { ui.AddMoney(100); }, StoredCoins,
     INT_MAX},
    {"AHintStopsADebtAtTheBottom", "Coins", INT_MIN + 5,
     [](GameManager& game, UIManager& ui) {
         game.HintPrice = 30;
         ui.GiveHint();
     },
     StoredCoins, INT_MIN},
    {"ALossAtTheTopOfTheLossCounterStaysThere", "skipCount", INT_MAX,
     [](GameManager& game, UIManager&) { game.DoListenerLost(); },
     []() -> long long { return GameManager::skipCount.Get(); }, INT_MAX},
};

}  // namespace

TEST_P(StoredLimits, StopAtTheEndOfTheIntRange) {
    const LimitCase& c = GetParam();
    world.store().SetInt(c.key, c.stored);
    Start();
    c.act(game(), ui());
    world.Seconds(1.5f);  // the reward's count-up runs its second
    EXPECT_EQ(c.result(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Counters, StoredLimits, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });
