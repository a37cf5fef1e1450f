// The random offers: paying, the 2 s highlight over the locked slots behind
// the input blocker, the unlock and its store writes, and the offers that
// cannot be taken (too few coins, nothing left to unlock).

#include <gtest/gtest.h>

#include <set>

#include "engine/ui/Text.h"
#include "tests/game/ui/shop/ShopFixture.h"

using namespace engine;
using namespace shop_test;

namespace {

// Every slot but the last owned, item 0 selected.
std::vector<std::pair<std::string, int>> AllButLast(const std::string& owned, const std::string& count) {
    // Slot 0 gets no key because a store without one already counts it as owned. The count of 5 is
    // therefore slots 0 to 4, and slot 5 is the only one left locked.
    std::vector<std::pair<std::string, int>> values{{count, 5}};
    for (int k = 1; k < 5; ++k) values.emplace_back(owned + std::to_string(k), 1);
    return values;
}

}  // namespace

// Two cars owned puts the price at 100, ten more than the stored 90 coins.
TEST_F(ShopScene, TooFewCoinsForTheOfferShowOnlyTheNotEnoughPanel) {
    Store({{"Coins", 90}, {"Car1", 1}, {"CarsOwned", 2}});
    Start();
    OpenShop();
    ASSERT_EQ(shop().carPrice->text, "100");
    // The watch starts after the store is prepared and the shop is open, so the test's own setup
    // does not show up among the writes.
    StoreWrites writes(world.store());
    Click(kCarOffer);
    EXPECT_TRUE(ui().notEnoughPanel->activeSelf());
    EXPECT_FALSE(ui().shopBlockUI->activeSelf());
    // Longer than the 2 s an unlock takes, so one started by mistake would have ended and written
    // its keys by now.
    world.Seconds(3.0f);
    EXPECT_EQ(Highlighted(Kind::Cars), std::vector<int>{}) << "no unlock runs";
    EXPECT_EQ(writes.Take(), std::vector<std::string>{});
    EXPECT_EQ(StoredInt("Coins"), 90);

    Click({540, 810});  // the panel's OK button
    EXPECT_FALSE(ui().notEnoughPanel->activeSelf());
}

// Five owned puts the price at 250, so 300 coins leave 50. With a single locked slot the result of
// the random draw is known in advance.
TEST_F(ShopScene, TheLastLockedSlotIsUnlockedAfterTwoSecondsAndTheStoreWrittenOnlyThen) {
    auto values = AllButLast("Car", "CarsOwned");
    values.emplace_back("Coins", 300);
    Store(values);
    Start();
    OpenShop();
    ASSERT_EQ(shop().carPrice->text, "250");
    StoreWrites writes(world.store());

    Click(kCarOffer);
    EXPECT_TRUE(ui().shopBlockUI->activeSelf());
    std::set<int> lit;
    // 2 s are 64 frames; the unlock ends in the last of them.
    for (int frame = 1; frame < 64; ++frame) {
        for (int k : Highlighted(Kind::Cars)) lit.insert(k);
        EXPECT_LE(Highlighted(Kind::Cars).size(), 1u);
        // ClickSlot runs a frame of its own, so both branches advance by one and the count stays
        // right. Slot 1 is owned: if the tap got through the blocker it would select that slot,
        // and its writes would fail the check after the loop.
        if (frame == 20) ClickSlot(Kind::Cars, 1);  // the blocker takes it
        else world.Frames(1);
    }
    EXPECT_EQ(lit, std::set<int>{5}) << "every hop lands on the one locked slot";
    EXPECT_EQ(writes.Take(), std::vector<std::string>{}) << "nothing is stored while the highlight hops";
    EXPECT_EQ(StoredInt("selectedCar", 0), 0);

    world.Frames(1);
    EXPECT_FALSE(ui().shopBlockUI->activeSelf());
    // SelectedCar5 appears twice because the sweep first clears all six slots, the new one
    // included, and only then marks the chosen one.
    EXPECT_EQ(writes.Take(),
              (std::vector<std::string>{"CarsOwned=6", "Coins=50", "Car5=1", "SelectedCar0=0", "SelectedCar1=0",
                                        "SelectedCar2=0", "SelectedCar3=0", "SelectedCar4=0", "SelectedCar5=0",
                                        "SelectedCar5=1", "selectedCar=5"}))
        << "the owned count, then the coins, the ownership and the selections";
    EXPECT_EQ(ui().coinPanelText->text, "50");
    EXPECT_EQ(ActiveOf(game().CarsObjs), std::vector<int>{5});
    EXPECT_TRUE(Shown(Slot(Kind::Cars, 5).selected));
    EXPECT_FALSE(Shown(Slot(Kind::Cars, 0).selected));
    EXPECT_EQ(Highlighted(Kind::Cars), std::vector<int>{});
    EXPECT_TRUE(shop().RndCarUnlockButton->activeSelf()) << "the offer goes with the next frame's refresh";

    world.Frames(1);
    EXPECT_FALSE(shop().RndCarUnlockButton->activeSelf());
    EXPECT_FALSE(shop().carPrice->gameObject().activeSelf());
    EXPECT_TRUE(shop().RndLineUnlockButton->activeSelf());
}

// Five lines owned puts the price at 200, so 1000 coins become 800. With the sixth line bought the
// line offer disappears, and the last part checks that the car price is still refreshed on its
// own.
TEST_F(ShopScene, BuyingTheLastLineColourLeavesTheCarPriceFollowingItsTable) {
    auto values = AllButLast("Line", "LinesOwned");
    values.emplace_back("Coins", 1000);
    Store(values);
    Start();
    OpenShop();
    // rndNL starts on slot 2, which is owned: the unlock draws.
    Click(kLineOffer);
    world.Seconds(2.0f);
    EXPECT_EQ(StoredInt("Line5"), 1);
    EXPECT_EQ(StoredInt("selectedLine"), 5);
    EXPECT_EQ(StoredInt("Coins"), 800);
    EXPECT_EQ(shop().rndNL, 5);
    world.Frames(1);
    EXPECT_FALSE(shop().RndLineUnlockButton->activeSelf());
    EXPECT_FALSE(shop().LinePrice->gameObject().activeSelf());

    // Written straight to the store, without a purchase: the next frame has to pick up the new
    // count and move on to the price for three owned cars.
    Store({{"Car1", 1}, {"Car2", 1}, {"CarsOwned", 3}});
    world.Frames(1);
    EXPECT_EQ(shop().rndCostPrice, 150);
    EXPECT_EQ(shop().carPrice->text, "150");
}

TEST_F(ShopScene, TheLineUnlockRetriesItsLastSlotBeforeDrawing) {
    Store({{"Coins", 1000}});
    Start();
    OpenShop();
    // Points the remembered slot at a locked one. If the unlock drew afresh, it could land on any
    // of the five locked slots, and slot 3 would come up only by chance.
    shop().rndNL = 3;
    Click(kLineOffer);
    world.Seconds(2.0f);
    EXPECT_EQ(StoredInt("Line3"), 1) << "slot 3 was locked, so it is the one";
    EXPECT_EQ(StoredInt("LinesOwned"), 2);
}

TEST_F(ShopScene, AnUnlockWithEverySlotOwnedDoesNothingButWarn) {
    // The owned count has drifted below the owned slots, so the offer shows.
    std::vector<std::pair<std::string, int>> values{{"Coins", 1000}, {"CarsOwned", 2}, {"LinesOwned", 2}};
    // Slot 0 needs no key, so these five complete the set of six while the stored counts still say
    // 2.
    for (int k = 1; k < 6; ++k) {
        values.emplace_back("Car" + std::to_string(k), 1);
        values.emplace_back("Line" + std::to_string(k), 1);
    }
    Store(values);
    Start();
    OpenShop();
    StoreWrites writes(world.store());
    Click(kCarOffer);
    EXPECT_TRUE(world.log.ContainsSubstring("every one of the car skins is owned"));
    EXPECT_FALSE(ui().shopBlockUI->activeSelf());
    // Calls the unlock steps directly, past the offer button, because each of them has to cope by
    // itself with an empty choice of locked slots. The 2.5 s that follow outlast a full unlock, so
    // a late write would be caught.
    shop().UnlockRandom();
    shop().GetRandom();
    shop().UnlockRandomLine();
    shop().GetRandomLine();
    world.Seconds(2.5f);
    EXPECT_EQ(writes.Take(), std::vector<std::string>{});
    EXPECT_EQ(Highlighted(Kind::Cars), std::vector<int>{});
}
