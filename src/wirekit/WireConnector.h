#pragma once
// A point on a scene object where wires attach: it carries the wire type of
// the wires hung from it and lists the wires that start or end here. The
// list is made empty with the component and always exists. While enabled
// the connector is listed in WireManager's Connectors.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "src/wirekit/WireType.h"

namespace Tethrix {

class Wire;
class WireConnectorGroup;

class WireConnector final : public engine::Behaviour {
public:
    engine::Ref<WireConnectorGroup> group;
    engine::Ref<WireType> wireType;
    std::vector<engine::Ref<Wire>> wires;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tethrix
