/*
 * Registers the connector's group, wire type and wire list as fields, enters the connector in
 * WireManager when it is enabled and takes it out when it is disabled.
 */
#include "src/wirekit/WireConnector.h"

#include "engine/core/TypeBuilder.h"
#include "src/wirekit/Wire.h"
#include "src/wirekit/WireConnectorGroup.h"
#include "src/wirekit/WireManager.h"

using Tethrix::WireConnector;

LD_COMPONENT_NAMED(WireConnector, "Tethrix.WireConnector") {
    t.Field("group", &WireConnector::group);
    t.Field("wireType", &WireConnector::wireType);
    t.Field("wires", &WireConnector::wires);
}

namespace Tethrix {

void WireConnector::OnEnable() { WireManager::AddConnector(this); }
void WireConnector::OnDisable() { WireManager::RemoveConnector(this); }

}  // namespace Tethrix
