#pragma once
// The connectors of one scene object (a pole, a mast), handled together:
// moving the object and calling WireManager::UpdateConnectorGroup
// regenerates every wire hung from them. While enabled the group is listed
// in WireManager's Groups.
//
// The two private operations serve scene tools (the demo's pole dragger):
// re-pointing the listed connectors at this group, and the size of the
// group's grab handle.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tethrix {

class WireConnector;
class WireStreetDemo;

class WireConnectorGroup final : public engine::Behaviour {
public:
    float handleSize = 1.0f;
    std::vector<engine::Ref<WireConnector>> connectors;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class WireStreetDemo;
    // Sets every listed connector's group to this group.
    void UpdateConnectors();
    // Three times the smallest extent of the object's own mesh bounds (at
    // most 999) when it holds a mesh; handleSize otherwise, also when its
    // mesh holder is empty.
    float TryGetMinBoundsSize() const;
};

}  // namespace Tethrix
