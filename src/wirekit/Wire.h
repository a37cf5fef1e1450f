#pragma once
// A wire: a component on a scene object of its own, hung between a start
// and an end connector (either may be absent: the wire's own position then
// stands in for that end). It holds what WireGenerator last computed from
// its connectors and wire type: the sampled points in the object's local
// space, the sag, the wind parameters and the renderer components of its
// geometry. Only sagOffset and the links are scene data; the rest is
// rewritten by every update.
//
// While enabled the wire is listed in WireManager's Wires. The links to its
// connectors are kept by hand in both directions and may disagree until
// WireManager::ValidateAll adds the missing back-references.

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "src/wirekit/WireType.h"

namespace Tethrix {

class WireConnector;

class Wire final : public engine::Behaviour {
public:
    engine::Ref<WireType> wireType;  // the type used by the last update
    engine::Ref<WireConnector> startConnection;
    engine::Ref<WireConnector> endConnection;
    std::vector<engine::Vector3> points;  // local to the wire's object
    engine::Vector3 startPos{0, 0, 0};    // world, as used by the last update
    engine::Vector3 endPos{0, 0, 0};
    float sagOffset = 0.0f;  // added to the computed sag
    float length = 0.0f;
    float sagDepth = 0.0f;  // the sag, negated: negative hangs down
    float tension = 0.0f;
    float weight = 0.0f;  // the type's weight x 0.01
    // Wind parameters along the wire: red the swing, green the lift, alpha
    // the envelope (0 at the ends), read by the wind-sway material. None
    // until the first update draws one.
    std::optional<engine::Gradient> windData;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::MeshFilter> meshFilter;
    // Made by the first tube update and reused; a copy of the wire object
    // starts without one, so two wires never fill the same mesh.
    engine::Ref<engine::Mesh> mesh;

    // Recomputes the wire with its own type (WireGenerator::Update).
    void UpdateWire(bool updateWind);
    // Kept for scene tools that cut vegetation masks; the kit has none.
    void UpdateVegetationMask(const engine::Ref<WireType>& type);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tethrix
