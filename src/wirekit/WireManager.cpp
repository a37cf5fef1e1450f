/*
 * Holds the wire kit's three lists as function-local vectors and hands geometry work to
 * WireGenerator. Group, connector and whole-kit updates walk from connectors to the wires they
 * list, so they miss a wire that no walked connector lists. Validation fills those lists from the
 * ends each wire names, so it has to run before an update that should reach newly linked wires.
 * List changes go through two helpers that ignore missing targets, so an object must be taken off
 * a list while it is still alive.
 */
#include "src/wirekit/WireManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "src/wirekit/WireGenerator.h"

namespace Tethrix {

using engine::Ref;

namespace {

// Whether an entry is missing (empty, or its component destroyed): one test
// per element type, made once.
const auto kMissingGroup = [](const Ref<WireConnectorGroup>& g) { return !g; };
const auto kMissingConnector = [](const Ref<WireConnector>& c) { return !c; };
const auto kMissingWire = [](const Ref<Wire>& w) { return !w; };

// Lists hold each live thing at most once; a missing target is never looked
// up (every missing entry would match it).
template <class T>
bool Lists(const std::vector<Ref<T>>& list, const Ref<T>& item) {
    return item && std::find(list.begin(), list.end(), item) != list.end();
}

// New items go at the end, so a list keeps the order of registration, which is also the order in
// which updates walk it.
template <class T>
void AppendUnlisted(std::vector<Ref<T>>& list, const Ref<T>& item) {
    if (item && !Lists(list, item)) list.push_back(item);
}

template <class T>
void RemoveFirst(std::vector<Ref<T>>& list, const Ref<T>& item) {
    // A missing item would compare equal to some other missing entry and erase that one instead.
    if (!item) return;
    if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
}

}  // namespace

std::vector<Ref<WireConnectorGroup>>& WireManager::Groups() {
    // Each thread gets lists of its own, so a component registered on one thread is not seen from
    // another.
    thread_local std::vector<Ref<WireConnectorGroup>> groups;  // class-wide within one simulation
    return groups;
}
std::vector<Ref<WireConnector>>& WireManager::Connectors() {
    thread_local std::vector<Ref<WireConnector>> connectors;
    return connectors;
}
std::vector<Ref<Wire>>& WireManager::Wires() {
    thread_local std::vector<Ref<Wire>> wires;
    return wires;
}

void WireManager::AddConnectorGroup(const Ref<WireConnectorGroup>& group) { AppendUnlisted(Groups(), group); }
void WireManager::AddConnector(const Ref<WireConnector>& connector) { AppendUnlisted(Connectors(), connector); }
void WireManager::AddWire(const Ref<Wire>& wire) { AppendUnlisted(Wires(), wire); }
void WireManager::RemoveConnectorGroup(const Ref<WireConnectorGroup>& group) { RemoveFirst(Groups(), group); }
void WireManager::RemoveConnector(const Ref<WireConnector>& connector) { RemoveFirst(Connectors(), connector); }
void WireManager::RemoveWire(const Ref<Wire>& wire) { RemoveFirst(Wires(), wire); }

Ref<WireConnectorGroup> WireManager::CreateGroupObject(const Ref<engine::GameObject>& sourceObject) {
    if (!sourceObject) {
        engine::Debug::Log("Failed to create connector group object, source object is null");
        return nullptr;
    }
    if (!sourceObject->GetComponent<WireConnectorGroup>()) {
        engine::Debug::LogError("Source object has no WireConnectorGroup component", sourceObject.get());
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*sourceObject, sourceObject->transform().parent(), false);
    copy->name = sourceObject->name;
    return copy->GetComponent<WireConnectorGroup>();
}

// Passing false keeps the wind a wire already has. When a connector is missing, those after it
// keep their old group and geometry.
void WireManager::UpdateConnectorGroup(const Ref<WireConnectorGroup>& group) {
    if (!group) return;
    for (const Ref<WireConnector>& connector : group->connectors) {
        if (!connector) return;
        connector->group = group;
        for (const Ref<Wire>& wire : connector->wires) UpdateWire(wire, connector->wireType, false);
    }
}

// The wires go first because they need not be children of the group's object: CreateWireObject
// puts them beside it. A missing connector is skipped here, so the wires of those after it are
// still destroyed.
void WireManager::DestroyConnectorGroup(const Ref<WireConnectorGroup>& group) {
    if (!group) return;
    for (const Ref<WireConnector>& connector : group->connectors) {
        if (!connector) continue;
        // Each destruction removes the wire from this same list: walk a copy.
        const auto wires = connector->wires;
        for (const Ref<Wire>& wire : wires)
            if (wire) DestroyWire(wire);
    }
    // Must come before the destruction, since RemoveFirst ignores a Ref whose target is gone.
    RemoveConnectorGroup(group);
    engine::DestroyImmediate(&group->gameObject());
}

Ref<WireConnector> WireManager::CreateConnectorObject() {
    return engine::GameObject::Create("WireConnector")->AddComponent<WireConnector>();
}

void WireManager::UpdateConnector(const Ref<WireConnector>& connector) {
    if (!connector) return;
    for (const Ref<Wire>& wire : connector->wires) UpdateWire(wire, connector->wireType, false);
}

Ref<Wire> WireManager::CreateWireObject(const Ref<WireConnector>& connector) {
    if (!connector || !connector->wireType) {
        engine::Debug::LogError("Trying to create wire from connect without a wire type");
        return nullptr;
    }
    Ref<Wire> wire = WireGenerator::New(connector->wireType);
    // With a group, the wire becomes a sibling of the group's object and does not move as its
    // child. Without one, it hangs under the connector itself.
    engine::Transform* parent = connector->group ? connector->group->transform().parent() : &connector->transform();
    wire->transform().SetParent(parent);
    return wire;
}

Ref<Wire> WireManager::CreateWireObject(const Ref<WireType>& type) { return WireGenerator::New(type); }

Ref<Wire> WireManager::CreateWireObject(const Ref<WireConnector>& start, const Ref<WireConnector>& end,
                                        const Ref<WireType>& type) {
    Ref<Wire> wire = WireGenerator::New(type);
    wire->startConnection = start;
    wire->endConnection = end;
    // Both ends must be set by now, because the sag and the curve are computed from their
    // positions.
    WireGenerator::Update(wire, wire->wireType, true);
    return wire;
}

void WireManager::UpdateWire(const Ref<Wire>& wire, const Ref<WireType>& type, bool updateWind) {
    if (wire) WireGenerator::Update(wire, type, updateWind);
}

// The argument must not refer to an element of a connector's wires list, because the erase would
// shift another wire into its place; DestroyConnectorGroup passes elements of a copy.
void WireManager::DestroyWire(const Ref<Wire>& wire) {
    if (!wire) return;
    // Unlinking needs the wire alive. Just the two connectors it names are touched, so another
    // connector that lists it keeps an entry that then counts as missing.
    if (wire->startConnection) RemoveFirst(wire->startConnection->wires, wire);
    if (wire->endConnection) RemoveFirst(wire->endConnection->wires, wire);
    // Disabling the wire on its way out takes it off Wires.
    engine::DestroyImmediate(&wire->gameObject());
}

void WireManager::UpdateAllWires(bool updateWind) {
    for (const Ref<WireConnector>& connector : Connectors()) {
        if (!connector) return;
        for (const Ref<Wire>& wire : connector->wires) {
            if (!wire) continue;
            // A wire listed at both ends is handled twice and keeps the type of the later
            // connector: with type A at the first and B at the second, it ends as B.
            wire->wireType = connector->wireType;
            UpdateWire(wire, connector->wireType, updateWind);
        }
    }
}

void WireManager::UpdateWireWind() { UpdateAllWires(true); }

// ---- validation -------------------------------------------------------------

void WireManager::ValidateWire(const Ref<Wire>& wire) {
    // The wire must be alive, as its ends are read without a test; callers drop missing wires
    // first. If a wire names connectors A and B but only A lists it, walking A brings it here and
    // appends it to B's list.
    AppendUnlisted(Wires(), wire);
    if (wire->startConnection) AppendUnlisted(wire->startConnection->wires, wire);
    if (wire->endConnection) AppendUnlisted(wire->endConnection->wires, wire);
}

void WireManager::ValidateConnector(const Ref<WireConnector>& connector) {
    AppendUnlisted(Connectors(), connector);
    std::erase_if(connector->wires, kMissingWire);
    // Validating a wire may append it to the other end's list, never to this
    // one (it is already here), so the list stays as walked.
    for (const Ref<Wire>& wire : connector->wires) ValidateWire(wire);
}

void WireManager::ValidateGroup(const Ref<WireConnectorGroup>& group) {
    std::erase_if(group->connectors, kMissingConnector);
    for (const Ref<WireConnector>& connector : group->connectors) ValidateConnector(connector);
}

void WireManager::ValidateAllWires() {
    // Reaches wires that are registered but listed by no connector of a registered group. Their
    // ends gain the back-reference here, yet those connectors are not themselves registered by
    // this step.
    std::erase_if(Wires(), kMissingWire);
    const size_t count = Wires().size();
    for (size_t i = 0; i < count; ++i) ValidateWire(Wires()[i]);
}

void WireManager::ValidateAll() {
    // Missing entries go first, because the walk below dereferences each group without testing it.
    std::erase_if(Groups(), kMissingGroup);
    std::erase_if(Connectors(), kMissingConnector);
    std::erase_if(Wires(), kMissingWire);
    for (const Ref<WireConnectorGroup>& group : Groups()) {
        ValidateGroup(group);
        // A second look at what ValidateGroup just repaired: it finds nothing
        // more, and is kept so a pass always ends in the state of one.
        for (const Ref<WireConnector>& connector : group->connectors) {
            ValidateConnector(connector);
            for (const Ref<Wire>& wire : connector->wires) ValidateWire(wire);
        }
    }
    ValidateAllWires();
}

void WireManager::ValidateAllGroups() {
    std::erase_if(Groups(), kMissingGroup);
    for (const Ref<WireConnectorGroup>& group : Groups())
        for (const Ref<WireConnector>& connector : group->connectors) {
            // This ends the whole pass, not just the current group: with a gap in the second of
            // three groups, the third is left as it was.
            if (!connector) return;
            std::erase_if(connector->wires, kMissingWire);
        }
}

}  // namespace Tethrix
