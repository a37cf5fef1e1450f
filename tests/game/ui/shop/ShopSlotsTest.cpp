// The shop's slots drawn from the store, selecting owned items for free, and
// the offer prices.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/game/LinesDrawer.h"
#include "tests/game/ui/shop/ShopFixture.h"

using namespace engine;
using namespace shop_test;

namespace {

// The slot must carry a Button, as the component is used without a null check.
bool Interactable(const ShopIndexBase& slot) { return slot.GetComponent<Button>()->interactable; }

// Owned: background and button, no lock. Locked: the lock, nothing else.
::testing::AssertionResult DrawnAs(const ShopIndexBase& slot, bool owned, bool selected) {
    const bool lock = slot.lockImage->gameObject().activeSelf(), back = slot.BackGround->gameObject().activeSelf(),
               mark = slot.selected->gameObject().activeSelf(), button = Interactable(slot);
    // Lock is the opposite of owned, while background and button follow it. The selected mark is
    // compared separately, because an owned slot may be unselected.
    if (lock == !owned && back == owned && button == owned && mark == selected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "slot " << slot.index << ": lock " << lock << ", background " << back
                                         << ", button " << button << ", selected " << mark;
}

}  // namespace

// Slot 0 is owned and selected by default values alone. One item owned therefore means index 1 of
// each price table, which is the second price.
TEST_F(ShopScene, AFreshStoreOwnsAndSelectsItemZeroWithoutWritingAndOffersTheSecondPrices) {
    Start();
    // The recorder attaches after Start, so Take covers only the opening of the shop. The HasKey
    // checks further down also catch keys written during Start.
    StoreWrites writes(world.store());
    OpenShop();
    for (Kind kind : {Kind::Cars, Kind::Lines}) {
        EXPECT_TRUE(DrawnAs(Slot(kind, 0), true, true));
        for (int k = 1; k < 6; ++k) EXPECT_TRUE(DrawnAs(Slot(kind, k), false, false));
        EXPECT_EQ(Highlighted(kind), std::vector<int>{});
    }
    EXPECT_EQ(ShopManager::CarsOwned, 1);
    EXPECT_EQ(ShopManager::LinesOwned, 1);
    EXPECT_EQ(writes.Take(), std::vector<std::string>{}) << "reading a fresh store writes nothing";
    for (const char* key : {"Car0", "SelectedCar0", "Line0", "SelectedLine0", "CarsOwned", "LinesOwned"})
        EXPECT_FALSE(world.store().HasKey(key)) << key;

    EXPECT_EQ(shop().rndCostPrice, 7) << "carPrices[1]";
    EXPECT_EQ(shop().carPrice->text, "07") << "two digits at least";
    EXPECT_EQ(shop().rndCostLinePrice, 120) << "linePrices[1]";
    EXPECT_EQ(shop().LinePrice->text, "120");
}

// The padding counts digits and not characters, so the sign comes on top: -5 gives \"-05\".
// TwoDigits is static, so no scene is started.
TEST(ShopPrices, ShowAtLeastTwoDigits) {
    const std::pair<int, const char*> cases[] = {{7, "07"},  {0, "00"},    {5, "05"},
                                                 {42, "42"}, {250, "250"}, {-5, "-05"}};
    for (const auto& [price, shown] : cases) EXPECT_EQ(ShopManager::TwoDigits(price), shown) << price;
}

TEST_F(ShopScene, AStoredOwnedAndSelectedSlotIsRedrawnAndItsSkinShown) {
    // SelectedCar0 is written as 0 on purpose: with the key missing, slot 0 would count as
    // selected and two slots would carry the mark.
    Store({{"Car2", 1}, {"SelectedCar2", 1}, {"SelectedCar0", 0}, {"selectedCar", 2}, {"CarsOwned", 2}});
    Start();
    // Hide every skin, so only the shop's redraw can show skin 2 again.
    for (const auto& skin : game().CarsObjs) skin->SetActive(false);
    OpenShop();
    EXPECT_TRUE(DrawnAs(Slot(Kind::Cars, 2), true, true));
    EXPECT_TRUE(DrawnAs(Slot(Kind::Cars, 0), true, false)) << "slot 0 with its key written to 0 is not selected";
    EXPECT_TRUE(DrawnAs(Slot(Kind::Cars, 1), false, false));
    EXPECT_EQ(ActiveOf(game().CarsObjs), std::vector<int>{2});
    EXPECT_EQ(shop().carPrice->text, "100") << "carPrices[2] with two owned";
}

// One car and one line beyond slot 0 are owned, so a tap on either has something to change. The
// two kinds keep separate selection keys, and the second half checks that choosing a line leaves
// the car alone.
TEST_F(ShopScene, TappingAnOwnedSlotSelectsItAndShowsItAtOnce) {
    Store({{"Car3", 1}, {"CarsOwned", 2}, {"Line4", 1}, {"LinesOwned", 2}, {"Coins", 500}});
    Start();
    OpenShop();
    ClickSlot(Kind::Cars, 3);
    EXPECT_EQ(StoredInt("SelectedCar0"), 0);
    EXPECT_EQ(StoredInt("SelectedCar3"), 1);
    EXPECT_EQ(StoredInt("selectedCar"), 3);
    // Selecting a slot logs its index, which the last check of this test relies on to show that a
    // tap was ignored.
    EXPECT_TRUE(world.log.Contains("3"));
    EXPECT_EQ(ActiveOf(game().CarsObjs), std::vector<int>{3});
    EXPECT_TRUE(DrawnAs(Slot(Kind::Cars, 3), true, true));
    EXPECT_TRUE(DrawnAs(Slot(Kind::Cars, 0), true, false));
    EXPECT_EQ(StoredInt("Coins"), 500) << "owned items are free";

    ClickSlot(Kind::Lines, 4);
    EXPECT_EQ(StoredInt("SelectedLine0"), 0);
    EXPECT_EQ(StoredInt("SelectedLine4"), 1);
    EXPECT_EQ(StoredInt("selectedLine"), 4);
    EXPECT_TRUE(world.log.Contains("4"));
    EXPECT_EQ(ActiveOf(game().LineObjs), std::vector<int>{4});
    // The drawer's gradient is compared with line colour 4 by sampling both at time 0, not by
    // comparing their keys.
    const Color expected = game().lineColors[4].Evaluate(0.0f), drawn = game().linesDrawer->lineColor.Evaluate(0.0f);
    EXPECT_EQ(drawn.r, expected.r);
    EXPECT_EQ(drawn.b, expected.b) << "new lines take line colour 4";
    EXPECT_EQ(ActiveOf(game().CarsObjs), std::vector<int>{3}) << "the car selection stays";

    // Emptied so that an entry \"1\" could only come from the tap on the locked slot below.
    world.log.Clear();
    ClickSlot(Kind::Cars, 1);
    EXPECT_EQ(StoredInt("selectedCar"), 3) << "a locked slot's button does not react";
    EXPECT_FALSE(world.log.Contains("1"));
}
