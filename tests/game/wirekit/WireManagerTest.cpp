// The registry: components listing themselves, and the operations that
// create, update and destroy groups, connectors and wires, with their log
// lines.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "tests/game/wirekit/WireKitTest.h"

using namespace wirekit_test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Exercises WireManager's class-wide registry and its create, update and destroy calls on small
// hand-built scenes. Groups, connectors and wires enter the registry when enabled and leave it
// when disabled, so the tests compare the three lists in order and read the captured log for
// messages. A link is held twice, in the wire's own start and end references and in the wires
// lists of its connectors, and many checks are about which of the two an operation touches. Update
// walks follow list order and end at the first missing connector.
class WireManager_ : public WireKitTest {};

}  // namespace

TEST_F(WireManager_, ComponentsListThemselvesWhileEnabledAndOnlyOnce) {
    Ref<WireType> type = Type("Listed");
    Ref<WireConnector> a = Connector("A", {0, 0, 0}, type);
    Ref<WireConnectorGroup> group = Group("Pole", {a});
    // The wire runs from A back to A, so A's own wires list holds it twice. The registry still has
    // one entry, because it lists components and not ends.
    Ref<Wire> wire = Hang(a, a);
    EXPECT_THAT(WireManager::Groups(), ElementsAre(group));
    EXPECT_THAT(WireManager::Connectors(), ElementsAre(a));
    EXPECT_THAT(WireManager::Wires(), ElementsAre(wire));

    WireManager::AddWire(wire);
    WireManager::AddConnector(a);
    WireManager::AddConnectorGroup(group);
    EXPECT_EQ(WireManager::Wires().size(), 1u) << "added twice, listed once";
    EXPECT_EQ(WireManager::Connectors().size(), 1u);
    EXPECT_EQ(WireManager::Groups().size(), 1u);

    // Disabling the component and deactivating its whole object both have to take an entry out, so
    // the connector goes the second way and the other two the first.
    wire->SetEnabled(false);
    a->gameObject().SetActive(false);
    group->SetEnabled(false);
    EXPECT_THAT(WireManager::Wires(), IsEmpty());
    EXPECT_THAT(WireManager::Connectors(), IsEmpty());
    EXPECT_THAT(WireManager::Groups(), IsEmpty());
    WireManager::RemoveWire(wire);  // not listed: nothing changes
    WireManager::RemoveConnector(a);
    WireManager::RemoveConnectorGroup(group);

    // Enabling already lists the wire, so the AddWire that follows is a duplicate and must leave a
    // single entry.
    wire->SetEnabled(true);
    WireManager::AddWire(wire);
    EXPECT_THAT(WireManager::Wires(), ElementsAre(wire));
    engine::DestroyImmediate(&wire->gameObject());
    EXPECT_THAT(WireManager::Wires(), IsEmpty()) << "destroying disables";
}

TEST_F(WireManager_, CreateGroupObjectCopiesTheSourceUnderItsParentOrLogsWhyNot) {
    engine::GameObject* street = engine::GameObject::Create("Street");
    Ref<WireConnectorGroup> pole = Group("Pole 1", {Connector("Top", {0, 6, 0})});
    pole->transform().SetParent(&street->transform());
    pole->transform().SetPosition({4, 0, 0});

    Ref<WireConnectorGroup> copy = WireManager::CreateGroupObject(&pole->gameObject());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), pole.get());
    EXPECT_EQ(copy->gameObject().name, "Pole 1");
    EXPECT_EQ(copy->transform().parent(), &street->transform());
    EXPECT_EQ(copy->transform().position(), Vector3(4, 0, 0));
    // The size alone would not show a bad copy: a list still pointing at the original Top also has
    // one entry. Only the parent check tells the copy's own connector from the source's.
    ASSERT_EQ(copy->connectors.size(), 1u);
    EXPECT_TRUE(copy->connectors[0]->transform().IsChildOf(copy->transform())) << "the copy lists its own connector";
    EXPECT_THAT(WireManager::Groups(), ElementsAre(pole, copy));
    EXPECT_TRUE(log.entries.empty());

    // Taken after the successful copy, so the copy is part of the baseline. "Gone" is created and
    // destroyed before the second count and cancels out, which leaves the three failing calls as
    // the only possible source of a difference.
    const size_t objects = engine::AllGameObjects(true).size();
    EXPECT_FALSE(WireManager::CreateGroupObject(street));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.entries[0].text, "Source object has no WireConnectorGroup component");

    Ref<engine::GameObject> gone(engine::GameObject::Create("Gone"));
    engine::DestroyImmediate(gone.get());
    // A reference to a destroyed object and a plain null count as the same case. Each adds one
    // entry, which brings the log from 1 to 3, at Info level where the missing component above was
    // an Error.
    EXPECT_FALSE(WireManager::CreateGroupObject(gone));
    EXPECT_FALSE(WireManager::CreateGroupObject(nullptr));
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_EQ(log.entries[1].level, engine::LogLevel::Info);
    EXPECT_EQ(log.entries[1].text, "Failed to create connector group object, source object is null");
    EXPECT_EQ(engine::AllGameObjects(true).size(), objects) << "nothing created";
}

TEST_F(WireManager_, UpdateConnectorGroupLinksAndRegeneratesUpToTheFirstMissingConnector) {
    Ref<WireType> type = Type("Grouped");
    Ref<WireConnector> a = Connector("A", {0, 5, 0}, type), b = Connector("B", {0, 4, 0}, type),
                       c = Connector("C", {0, 3, 0}, type);
    Ref<WireConnector> far = Connector("Far", {10, 5, 0}, type);
    Ref<Wire> fromA = Hang(a, far), fromC = Hang(c, far);
    Ref<WireConnectorGroup> group = Group("Pole", {a, b, c});
    // B can be destroyed only after Group() has run, since that helper dereferences each connector
    // to reparent it. The group's list now reads A, missing, C, so the walk handles A and ends
    // before C.
    engine::DestroyImmediate(&b->gameObject());

    WireManager::UpdateConnectorGroup(group);
    // Group() fills only the group's connectors list. The link back from connector to group is set
    // by this update, which is why C, never reached, still has none.
    EXPECT_EQ(a->group, group);
    EXPECT_EQ(fromA->length, 10.0f) << "generated with the connector's type";
    EXPECT_EQ(fromA->wireType, type);
    EXPECT_FALSE(c->group) << "after the missing connector nothing is visited";
    EXPECT_TRUE(fromC->points.empty());
    WireManager::UpdateConnectorGroup(nullptr);  // a missing group: nothing

    // UpdateConnector regenerates its own wires only.
    a->transform().SetPosition({0, 0, 0});
    // A now sits at the origin and Far at (10, 5, 0), so the straight distance is sqrt(10² + 5²) =
    // sqrt(125), about 11.18, where it was 10 before. Moving the transform alone does not
    // regenerate the wire; the update call does.
    WireManager::UpdateConnector(a);
    EXPECT_FLOAT_EQ(fromA->length, std::sqrt(125.0f));
    EXPECT_TRUE(fromC->points.empty());
}

TEST_F(WireManager_, DestroyConnectorGroupDestroysEveryWireOfItsConnectorsAndItsObject) {
    Ref<WireType> type = Type("Doomed");
    Ref<WireConnector> a = Connector("A", {0, 5, 0}, type);
    Ref<WireConnector> x = Connector("X", {10, 5, 0}, type), y = Connector("Y", {10, 4, 0}, type),
                       z = Connector("Z", {10, 3, 0}, type);
    Ref<Wire> w1 = Hang(a, x), w2 = Hang(a, y), w3 = Hang(a, z);
    Ref<WireConnectorGroup> group = Group("Pole", {a});
    // The object is taken from the group while the group still exists. After the destroy call the
    // group reference is missing and could no longer lead to it.
    Ref<engine::GameObject> pole(&group->gameObject());

    WireManager::DestroyConnectorGroup(group);
    EXPECT_FALSE(w1);
    EXPECT_FALSE(w2);
    EXPECT_FALSE(w3);
    EXPECT_FALSE(pole) << "destroyed at once, connectors with it";
    EXPECT_FALSE(a);
    EXPECT_THAT(x->wires, IsEmpty()) << "each wire was unlinked from its other end";
    EXPECT_THAT(y->wires, IsEmpty());
    EXPECT_THAT(WireManager::Wires(), IsEmpty());
    EXPECT_THAT(WireManager::Groups(), IsEmpty());
    EXPECT_THAT(WireManager::Connectors(), ElementsAre(x, y, z));
    WireManager::DestroyConnectorGroup(group);  // missing now: nothing
}

TEST_F(WireManager_, DestroyConnectorGroupEmptiesTheListOfAConnectorThatOutlivesIt) {
    // A connector listed by the group but living elsewhere keeps its object.
    Ref<WireType> type = Type("Outliving");
    Ref<WireConnector> a = Connector("A", {0, 5, 0}, type);
    Ref<WireConnector> far = Connector("Far", {10, 5, 0}, type);
    // Three wires are needed here. Each destroyed wire removes itself from A's list, so a forward
    // walk by index over that live list would destroy the first, find the third at index 1 and
    // leave the second behind.
    Hang(a, far), Hang(a, far), Hang(a, far);
    Ref<WireConnectorGroup> group = Group("Pole", {});
    // The list is assigned directly because passing A to Group() would also make it a child of the
    // pole, and it would then be destroyed along with the pole's object.
    group->connectors = {a};
    WireManager::DestroyConnectorGroup(group);
    EXPECT_TRUE(a);
    EXPECT_THAT(a->wires, IsEmpty()) << "all three destroyed although each left this same list";
    EXPECT_THAT(far->wires, IsEmpty());
}

TEST_F(WireManager_, CreateConnectorObjectMakesARegisteredConnector) {
    Ref<WireConnector> c = WireManager::CreateConnectorObject();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->gameObject().name, "WireConnector");
    EXPECT_THAT(c->wires, IsEmpty());
    EXPECT_THAT(WireManager::Connectors(), ElementsAre(c));
}

TEST_F(WireManager_, CreateWireObjectFromAConnectorNeedsItsTypeAndHangsUnderTheGroupsParent) {
    Ref<WireType> type = Type("Hung");
    Ref<WireConnector> loose = Connector("Loose", {2, 0, 0}, type);
    Ref<Wire> underConnector = WireManager::CreateWireObject(loose);
    ASSERT_TRUE(underConnector);
    EXPECT_EQ(underConnector->gameObject().name, "Hung Wire");
    EXPECT_EQ(underConnector->transform().parent(), &loose->transform());
    // The new wire is only placed in the hierarchy: neither the connector's list nor the wire's
    // startConnection is filled in. A caller that wants a connected wire has to set both sides
    // itself.
    EXPECT_THAT(loose->wires, IsEmpty()) << "not linked";
    EXPECT_FALSE(underConnector->startConnection);
    EXPECT_TRUE(underConnector->points.empty()) << "generated at its next update";

    engine::GameObject* street = engine::GameObject::Create("Street");
    Ref<WireConnector> onPole = Connector("Top", {0, 6, 0}, type);
    Ref<WireConnectorGroup> pole = Group("Pole", {onPole});
    pole->transform().SetParent(&street->transform());
    // Set by hand because Group() does not do it. The parent is chosen through this link: with a
    // group the wire goes beside the pole, under Street, and without one it goes under the
    // connector, as with Loose.
    onPole->group = pole;
    EXPECT_EQ(WireManager::CreateWireObject(onPole)->transform().parent(), &street->transform());
    EXPECT_TRUE(log.entries.empty());

    Ref<WireConnector> untyped = Connector("Untyped", {0, 0, 0});
    EXPECT_FALSE(WireManager::CreateWireObject(untyped));
    // The reference to the type is set but its asset is destroyed, so a check that looked only for
    // an unset reference would let it pass. It must end in the same error as the connector that
    // never had a type, hence the count of 2.
    Ref<WireType> gone = Type("Gone");
    untyped->wireType = gone;
    runtime.assets().DestroyAsset(gone.get());
    EXPECT_FALSE(WireManager::CreateWireObject(untyped)) << "a destroyed type is no type";
    EXPECT_EQ(log.Count("Trying to create wire from connect without a wire type"), 2);
    EXPECT_EQ(log.entries[0].level, engine::LogLevel::Error);
}

TEST_F(WireManager_, CreateWireObjectBetweenTwoConnectorsGeneratesAtOnceWithoutListingIt) {
    Ref<WireType> type = Type("Between");
    // Neither connector has a type, so the one passed as an argument is the only one the wire can
    // take. This overload sets both end references, but leaves the connectors' lists to the
    // caller.
    Ref<WireConnector> a = Connector("A", {0, 5, 0}), b = Connector("B", {10, 5, 0});
    Ref<Wire> wire = WireManager::CreateWireObject(a, b, type);
    EXPECT_EQ(wire->startConnection, a);
    EXPECT_EQ(wire->endConnection, b);
    EXPECT_EQ(wire->wireType, type);
    EXPECT_EQ(wire->points.size(), 6u);
    EXPECT_EQ(wire->endPos, Vector3(10, 5, 0));
    EXPECT_TRUE(wire->windData.has_value());
    EXPECT_THAT(a->wires, IsEmpty());
    EXPECT_THAT(b->wires, IsEmpty());

    Ref<Wire> plain = WireManager::CreateWireObject(type);
    EXPECT_EQ(plain->wireType, type);
    EXPECT_TRUE(plain->points.empty());
}

TEST_F(WireManager_, UpdateWireSkipsAMissingWireAndDestroyWireUnlinksBothEnds) {
    Ref<WireType> type = Type("Cut");
    Ref<WireConnector> a = Connector("A", {0, 5, 0}, type), b = Connector("B", {10, 5, 0}, type);
    // Two wires share both ends, so unlinking has to pick out the one being cut and leave its
    // neighbour in each list.
    Ref<Wire> keep = Hang(a, b), cut = Hang(a, b);
    WireManager::UpdateWire(keep, type, false);
    EXPECT_EQ(keep->points.size(), 6u);

    WireManager::DestroyWire(cut);
    EXPECT_FALSE(cut);
    EXPECT_THAT(a->wires, ElementsAre(keep));
    EXPECT_THAT(b->wires, ElementsAre(keep));
    EXPECT_THAT(WireManager::Wires(), ElementsAre(keep));
    WireManager::UpdateWire(cut, type, false);  // skipped
    WireManager::DestroyWire(cut);              // nothing left to destroy
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(WireManager_, UpdateAllWiresStopsAtTheFirstMissingConnectorAndGivesEachWireItsConnectorsType) {
    Ref<WireType> first = Type("First"), second = Type("Second"), third = Type("Third");
    Ref<WireConnector> a = Connector("A", {0, 5, 0}, first), b = Connector("B", {10, 5, 0}, second),
                       c = Connector("C", {20, 5, 0}, third);
    // The starting type of ab is Third, which neither of its connectors has, so any update shows.
    // The walk visits A, then B, and both list ab: it becomes First and then Second. fromC is
    // listed by C alone and is updated once.
    Ref<Wire> ab = Hang(a, b, ListedByBoth, third), fromC = Hang(c, a, ListedByStart);

    WireManager::UpdateAllWires(false);
    EXPECT_EQ(ab->wireType, second) << "updated twice, keeps the later connector's type";
    EXPECT_EQ(ab->length, 10.0f);
    EXPECT_EQ(fromC->wireType, third);
    // The colour is copied by value, so it can still be compared after the wind has been drawn
    // again.
    const auto wind = ab->windData->colorKeys.front().color;
    WireManager::UpdateWireWind();
    EXPECT_NE(ab->windData->colorKeys.front().color, wind) << "fresh wind for every wire";

    // A connector destroyed while it was disabled never left the list (as
    // after a validation pass re-registered it): the walk ends there.
    c->transform().SetPosition({30, 5, 0});
    Ref<WireConnector> stale = Connector("Stale", {0, 0, 0}, first);
    stale->gameObject().SetActive(false);
    WireManager::AddConnector(stale);
    engine::DestroyImmediate(&stale->gameObject());
    // The missing entry was appended last, where ending the walk would change nothing. Swapping it
    // with B puts it right after A: if B were still reached ab would end as Second, and if C were
    // reached fromC would grow from 20 to 30.
    std::swap(WireManager::Connectors()[1], WireManager::Connectors()[3]);
    ASSERT_THAT(WireManager::Connectors(), ElementsAre(a, nullptr, c, b));
    ab->wireType = third;
    WireManager::UpdateAllWires(false);
    EXPECT_EQ(ab->wireType, first) << "updated by A only";
    EXPECT_EQ(fromC->length, 20.0f) << "C is after the missing connector";
}
