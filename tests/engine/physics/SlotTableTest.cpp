// SlotTable: ids that go stale when their record leaves, and a walking order
// that depends only on the adds and removes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/SlotTable.h"

using engine::SlotId;
using engine::SlotTable;

namespace {

// Copies the records in iteration order, so a comparison checks the order as well as the contents.
std::vector<std::string> Walk(const SlotTable<std::string>& table) { return {table.begin(), table.end()}; }

}  // namespace

TEST(SlotTable, AReusedSlotGetsANewGenerationSoTheOldIdFindsNothing) {
    SlotTable<std::string> table;
    const SlotId first = table.Add("first");
    table.Remove(first);
    const SlotId second = table.Add("second");

    EXPECT_EQ(second.slot, first.slot) << "the freed slot is taken again";
    // Both ids have the same slot, so only the generation can decide this comparison.
    EXPECT_LT(first, second) << "generations rise with every add";
    EXPECT_EQ(table.Find(first), nullptr) << "the stale id must not reach the new record";
    ASSERT_NE(table.Find(second), nullptr);
    EXPECT_EQ(*table.Find(second), "second");
    EXPECT_EQ(table.Find(SlotId{}), nullptr) << "a default id names nothing";

    table.Remove(first);  // stale: ignored
    EXPECT_EQ(table.size(), 1u) << "removing by a stale id must leave the new record alone";
}

TEST(SlotTable, RemovalMovesTheLastRecordIntoTheGapAndKeepsEveryIdWorking) {
    SlotTable<std::string> table;
    const SlotId a = table.Add("a");
    const SlotId b = table.Add("b");
    const SlotId c = table.Add("c");
    const SlotId d = table.Add("d");

    table.Remove(b);
    // The last record, d, fills index 1 where b was; a and c keep their indices 0 and 2.
    EXPECT_EQ(Walk(table), (std::vector<std::string>{"a", "d", "c"}));
    // Goes from index to id and back to the record, which catches a move that updated the records
    // but not the ids beside them.
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(*table.Find(table.IdAt(i)), table.At(i)) << "index " << i << " and its id disagree";
    EXPECT_EQ(*table.Find(a), "a");
    EXPECT_EQ(*table.Find(c), "c");
    EXPECT_EQ(*table.Find(d), "d");

    table.Clear();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.Find(a), nullptr);
    // If generations started over after Clear, an id kept from before it could match a new record.
    EXPECT_LT(d, table.Add("e")) << "generations keep rising after a clear";
}
