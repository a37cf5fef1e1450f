/*
 * Registers the group's fields, enters and removes the group in WireManager as it is switched on
 * and off, and derives a handle size from the object's mesh.
 */
#include "src/wirekit/WireConnectorGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/MeshFilter.h"
#include "src/wirekit/WireConnector.h"
#include "src/wirekit/WireManager.h"

using Tethrix::WireConnectorGroup;

LD_COMPONENT_NAMED(WireConnectorGroup, "Tethrix.WireConnectorGroup") {
    t.Field("handleSize", &WireConnectorGroup::handleSize);
    t.Field("connectors", &WireConnectorGroup::connectors);
}

namespace Tethrix {

void WireConnectorGroup::OnEnable() { WireManager::AddConnectorGroup(this); }
void WireConnectorGroup::OnDisable() { WireManager::RemoveConnectorGroup(this); }

void WireConnectorGroup::UpdateConnectors() {
    // Empty entries are skipped. A connector's former group is not told and still lists it.
    for (const engine::Ref<WireConnector>& connector : connectors)
        if (connector) connector->group = this;
}

float WireConnectorGroup::TryGetMinBoundsSize() const {
    const engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter ? filter->mesh() : nullptr;
    if (!mesh) return handleSize;
    const engine::Vector3 e = mesh->bounds.extents;
    // The cap applies before the factor: extents (0.1, 4, 0.1) give 0.3, and a flat mesh gives 0.
    return 3.0f * std::min({999.0f, e.x, e.y, e.z});
}

}  // namespace Tethrix
