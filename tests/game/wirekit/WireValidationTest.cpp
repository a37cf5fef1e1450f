// The validation passes: what ValidateAll and ValidateAllGroups repair in
// the registry and in the links, what they leave alone, and that they log
// nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "tests/game/wirekit/WireKitTest.h"

using namespace wirekit_test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Checks the two validation passes on links broken on purpose. ValidateAll repairs the registry,
// the groups' connector lists and the connectors' wires lists, working both from groups down to
// their wires and from registered wires out to their end connectors. ValidateAllGroups only drops
// missing wires from grouped connectors, and gives up at the first missing connector. Tests break
// links by leaving a wire out of a list with Hang, or by destroying its object directly with Kill,
// which leaves missing entries in the connectors' lists. After each test the captured log must
// still be empty.
class WireValidation : public WireKitTest {
protected:
    void TearDown() override { EXPECT_TRUE(log.entries.empty()) << "validation logs nothing"; }
    static void Kill(const Ref<Wire>& wire) { engine::DestroyImmediate(&wire->gameObject()); }
};

}  // namespace

TEST_F(WireValidation, ValidateAllGivesTheOtherEndTheWireOnlyOneConnectorListed) {
    Ref<WireType> type = Type("Cable");
    Ref<WireConnector> a = Connector("A", {0, 5, 0}, type), b = Connector("B", {10, 5, 0}, type);
    Ref<WireConnector> c = Connector("C", {20, 5, 0}, type);
    Ref<Wire> bc = Hang(b, c);
    // Only A lists this wire, while B is named just by the wire's own endConnection. B is in no
    // group either, so the repair has to reach it through the wire.
    Ref<Wire> ab = Hang(a, b, ListedByStart);
    Group("Pole A", {a});
    ASSERT_THAT(b->wires, ElementsAre(bc));

    WireManager::ValidateAll();
    EXPECT_THAT(a->wires, ElementsAre(ab));
    EXPECT_THAT(b->wires, ElementsAre(bc, ab)) << "appended at the end";
    EXPECT_THAT(c->wires, ElementsAre(bc));
    EXPECT_TRUE(ab->points.empty()) << "nothing regenerated";
}

TEST_F(WireValidation, ValidateAllRegistersDisabledConnectorsAndWiresReachedFromARegisteredGroup) {
    Ref<WireType> type = Type("Cable");
    Ref<WireConnector> a = Connector("A", {0, 5, 0}, type), b = Connector("B", {0, 4, 0}, type);
    Ref<WireConnector> far = Connector("Far", {10, 5, 0}, type);
    Ref<Wire> wire = Hang(b, far);
    Ref<WireConnectorGroup> group = Group("Pole", {a, b});
    // Both are switched off after they were linked, so they drop out of the registry but stay in
    // the lists. The only way back to them is from the group to B and from B to the wire. B
    // returns at the end of the registry, behind Far.
    b->SetEnabled(false);
    wire->gameObject().SetActive(false);
    ASSERT_THAT(WireManager::Connectors(), ElementsAre(a, far));
    ASSERT_THAT(WireManager::Wires(), IsEmpty());

    WireManager::ValidateAll();
    EXPECT_THAT(WireManager::Connectors(), ElementsAre(a, far, b));
    EXPECT_THAT(WireManager::Wires(), ElementsAre(wire)) << "whether or not it is enabled";
    EXPECT_THAT(WireManager::Groups(), ElementsAre(group));
    EXPECT_FALSE(b->group) << "validation does not touch the connectors' group links";
}

TEST_F(WireValidation, BothPassesDropDestroyedWiresAndKeepTheOrderOfTheRest) {
    Ref<WireType> type = Type("Cable");
    // The second round builds new objects while those of the first are still in the scene. The
    // checks stay valid because they look only at this round's connectors and not at the registry.
    for (bool full : {true, false}) {
        Ref<WireConnector> a = Connector("A", {0, 5, 0}, type), far = Connector("Far", {10, 5, 0}, type);
        Ref<Wire> w1 = Hang(a, far), w2 = Hang(a, far), w3 = Hang(a, far), w4 = Hang(a, far);
        Group("Pole", {a});
        Kill(w1);
        Kill(w3);
        // Makes sure the destroyed wires are still listed as missing entries. Had they unlinked
        // themselves, the passes would have nothing to drop and the test would prove nothing.
        ASSERT_EQ(a->wires.size(), 4u);

        if (full) WireManager::ValidateAll();
        else WireManager::ValidateAllGroups();
        EXPECT_THAT(a->wires, ElementsAre(w2, w4)) << (full ? "ValidateAll" : "ValidateAllGroups");
        // The far end is in no group: its list is not cleaned by either pass.
        EXPECT_EQ(far->wires.size(), 4u);
    }
}

TEST_F(WireValidation, ValidateAllGroupsEndsAtTheFirstMissingConnectorOfAnyGroup) {
    Ref<WireType> type = Type("Cable");
    Ref<WireConnector> a = Connector("A", {0, 5, 0}, type), b = Connector("B", {0, 4, 0}, type),
                       c = Connector("C", {0, 3, 0}, type), d = Connector("D", {9, 3, 0}, type);
    Ref<WireConnector> far = Connector("Far", {10, 5, 0}, type);
    Ref<Wire> fromA = Hang(a, far), fromC = Hang(c, far), fromD = Hang(d, far);
    Ref<WireConnectorGroup> first = Group("First", {a, b, c});
    Ref<WireConnectorGroup> second = Group("Second", {d});
    // A's list becomes fromA, orphan. Once fromA is destroyed, the pass must drop it and keep
    // orphan, whose end is null: a missing end does not make the wire itself missing.
    Ref<Wire> orphan = Hang(a, nullptr, ListedByStart);  // listed by A only, never by its missing end
    Kill(fromA);
    Kill(fromC);
    Kill(fromD);
    // The first group now reads A, missing, C. That ends the whole pass and not just this group,
    // so D in the second group keeps its dead wire as well.
    engine::DestroyImmediate(&b->gameObject());

    WireManager::ValidateAllGroups();
    EXPECT_THAT(a->wires, ElementsAre(orphan)) << "the first connector is cleaned";
    EXPECT_EQ(c->wires.size(), 1u) << "after the missing connector nothing is touched";
    EXPECT_EQ(d->wires.size(), 1u) << "nor in later groups";
    EXPECT_EQ(first->connectors.size(), 3u) << "the destroyed connector stays listed";
    EXPECT_THAT(WireManager::Groups(), ElementsAre(first, second));
    EXPECT_THAT(WireManager::Wires(), ElementsAre(orphan)) << "registers nothing";

    // The full pass removes the missing connector from the group and carries on, so it also
    // reaches C and D, which the other pass had left alone.
    WireManager::ValidateAll();
    EXPECT_THAT(first->connectors, ElementsAre(a, c));
    EXPECT_THAT(c->wires, IsEmpty());
    EXPECT_THAT(d->wires, IsEmpty());
}

TEST_F(WireValidation, ValidateAllDropsMissingEntriesOfTheRegistryAndIsStableWhenRunTwice) {
    Ref<WireType> type = Type("Cable");
    Ref<WireConnector> a = Connector("A", {0, 5, 0}, type), b = Connector("B", {10, 5, 0}, type);
    Ref<WireConnector> c = Connector("C", {20, 5, 0}, type);
    // The three wires start out differently: ab is listed by A only, bc by nobody and ca by both
    // ends. B's list is therefore empty at first and C's holds just ca, so bc has to be added to
    // both, behind what is already there.
    Ref<Wire> ab = Hang(a, b, ListedByStart), bc = Hang(b, c, ListedByNone), ca = Hang(c, a);
    Ref<WireConnectorGroup> pole = Group("Pole", {a, b});
    Ref<WireConnectorGroup> gone = Group("Gone", {});
    // Disabled, re-registered, then destroyed while disabled: it stays listed as missing.
    gone->SetEnabled(false);
    WireManager::AddConnectorGroup(gone);
    engine::DestroyImmediate(&gone->gameObject());
    ASSERT_EQ(WireManager::Groups().size(), 2u);

    WireManager::ValidateAll();
    EXPECT_THAT(WireManager::Groups(), ElementsAre(pole));
    EXPECT_THAT(WireManager::Connectors(), ElementsAre(a, b, c));
    EXPECT_THAT(WireManager::Wires(), ElementsAre(ab, bc, ca));
    EXPECT_THAT(a->wires, ElementsAre(ab, ca));
    EXPECT_THAT(b->wires, ElementsAre(ab, bc)) << "bc, registered but listed by nobody, is linked by its wire";
    EXPECT_THAT(c->wires, ElementsAre(ca, bc));

    // These are copies and not references to the live lists; otherwise the second run would be
    // compared with itself. Order counts too, so a pass that dropped and re-added entries in
    // another order would fail.
    const auto groups = WireManager::Groups();
    const auto connectors = WireManager::Connectors();
    const auto wires = WireManager::Wires();
    const auto aWires = a->wires, bWires = b->wires, cWires = c->wires;
    WireManager::ValidateAll();
    EXPECT_EQ(WireManager::Groups(), groups);
    EXPECT_EQ(WireManager::Connectors(), connectors);
    EXPECT_EQ(WireManager::Wires(), wires);
    EXPECT_EQ(a->wires, aWires);
    EXPECT_EQ(b->wires, bWires);
    EXPECT_EQ(c->wires, cWires);
}

TEST_F(WireValidation, AWireKeepsItsMissingStartAndOnlyExistingConnectorsGetBackReferences) {
    Ref<WireType> type = Type("Cable");
    Ref<WireConnector> start = Connector("Start", {0, 5, 0}, type), end = Connector("End", {10, 5, 0}, type);
    Ref<Wire> wire = Hang(start, end, ListedByNone);
    // The start is destroyed before the pass, and the wire is listed by no connector. It can be
    // found only through the registry, and End is the one connector left to receive it.
    engine::DestroyImmediate(&start->gameObject());

    WireManager::ValidateAll();
    EXPECT_FALSE(wire->startConnection);
    // A reference to a destroyed object tests as false but still holds its pointer, which raw()
    // returns. Comparing the two tells a start that was kept from one that validation had reset to
    // null.
    EXPECT_EQ(wire->startConnection.raw(), start.raw()) << "the reference itself is kept";
    EXPECT_THAT(end->wires, ElementsAre(wire));
}
