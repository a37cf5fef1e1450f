#pragma once
// The wire kit's registry: class-wide lists of the live connector groups,
// connectors and wires, and the operations that create, update, destroy and
// validate them. It has no instances; the lists exist from first use and
// are never replaced.
//
// Each component adds itself to its list when enabled and removes itself
// when disabled, so a list holds enabled components, except that a
// validation pass also registers disabled ones reachable from a registered
// group. A destroyed component counts as missing (its Ref tests false) and
// may stay in a list until a pass removes it. Walks over a list stop at the
// first missing connector where they say so.
//
// The links between wires, connectors and groups are kept by hand in both
// directions and may disagree: a wire names its connectors, a connector
// lists its wires and names its group, a group lists its connectors.
// ValidateAll repairs them: it drops missing entries, registers every
// connector and wire reachable from a registered group, and makes every
// existing connector that a registered wire names list that wire (appended
// at the end). ValidateAllGroups only drops missing wires from the wire
// lists of the groups' connectors. Neither creates, destroys or regenerates
// anything; regenerating is UpdateAllWires.
//
// Main thread only.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/wirekit/Wire.h"
#include "src/wirekit/WireConnector.h"
#include "src/wirekit/WireConnectorGroup.h"
#include "src/wirekit/WireType.h"

namespace Tethrix {

class WireManager {
public:
    WireManager() = delete;

    static std::vector<engine::Ref<WireConnectorGroup>>& Groups();
    static std::vector<engine::Ref<WireConnector>>& Connectors();
    static std::vector<engine::Ref<Wire>>& Wires();

    // Append unless listed; remove when listed.
    static void AddConnectorGroup(const engine::Ref<WireConnectorGroup>& group);
    static void AddConnector(const engine::Ref<WireConnector>& connector);
    static void AddWire(const engine::Ref<Wire>& wire);
    static void RemoveConnectorGroup(const engine::Ref<WireConnectorGroup>& group);
    static void RemoveConnector(const engine::Ref<WireConnector>& connector);
    static void RemoveWire(const engine::Ref<Wire>& wire);

    // A copy of sourceObject (its name exactly, under the same parent), or
    // none, with a line in the log, when the source is missing or carries no
    // WireConnectorGroup.
    static engine::Ref<WireConnectorGroup> CreateGroupObject(const engine::Ref<engine::GameObject>& sourceObject);
    // Points the group's connectors at it and regenerates their wires, in
    // order; stops at the first missing connector.
    static void UpdateConnectorGroup(const engine::Ref<WireConnectorGroup>& group);
    // Destroys every wire listed by the group's connectors, then the group's
    // object, at once.
    static void DestroyConnectorGroup(const engine::Ref<WireConnectorGroup>& group);

    // A new object "WireConnector" with a new connector.
    static engine::Ref<WireConnector> CreateConnectorObject();
    // Regenerates the connector's wires with the connector's type.
    static void UpdateConnector(const engine::Ref<WireConnector>& connector);

    // A new wire of the connector's type under the parent of the connector's
    // group object (under the connector's own object without a group); not
    // linked to the connector and not generated yet. None, with an error in
    // the log, when the connector has no live wire type.
    static engine::Ref<Wire> CreateWireObject(const engine::Ref<WireConnector>& connector);
    // A new wire of the type, not generated yet.
    static engine::Ref<Wire> CreateWireObject(const engine::Ref<WireType>& type);
    // A new wire from start to end, generated at once (wind included). The
    // connectors' lists are left alone: ValidateAll links them.
    static engine::Ref<Wire> CreateWireObject(const engine::Ref<WireConnector>& start,
                                              const engine::Ref<WireConnector>& end, const engine::Ref<WireType>& type);
    // Regenerates a live wire with the type; a missing wire is skipped.
    static void UpdateWire(const engine::Ref<Wire>& wire, const engine::Ref<WireType>& type, bool updateWind);
    // Unlinks the wire from both its connectors and destroys its object at once.
    static void DestroyWire(const engine::Ref<Wire>& wire);
    // Regenerates every wire listed by the registered connectors, in order,
    // giving each the type of its connector; stops at the first missing
    // connector. A wire listed twice is updated twice.
    static void UpdateAllWires(bool updateWind);
    // UpdateAllWires with fresh wind.
    static void UpdateWireWind();

    static void ValidateAll();
    static void ValidateAllGroups();

private:
    static void ValidateGroup(const engine::Ref<WireConnectorGroup>& group);
    static void ValidateConnector(const engine::Ref<WireConnector>& connector);
    static void ValidateWire(const engine::Ref<Wire>& wire);
    static void ValidateAllWires();
};

}  // namespace Tethrix
