#include "src/wirekit/Wire.h"

#include "engine/core/TypeBuilder.h"
#include "src/wirekit/WireConnector.h"
#include "src/wirekit/WireGenerator.h"
#include "src/wirekit/WireManager.h"

using Tethrix::Wire;

// The generated fields are registered too, so a copied wire keeps its
// geometry and its renderer references lead to the copy's own renderers;
// the mesh is left out on purpose (see Wire::mesh).
LD_COMPONENT_NAMED(Wire, "Tethrix.Wire") {
    t.Field("wireType", &Wire::wireType);
    t.Field("startConnection", &Wire::startConnection);
    t.Field("endConnection", &Wire::endConnection);
    t.Field("points", &Wire::points);
    t.Field("startPos", &Wire::startPos);
    t.Field("endPos", &Wire::endPos);
    t.Field("sagOffset", &Wire::sagOffset);
    t.Field("length", &Wire::length);
    t.Field("sagDepth", &Wire::sagDepth);
    t.Field("tension", &Wire::tension);
    t.Field("weight", &Wire::weight);
    t.Field("lineRenderer", &Wire::lineRenderer);
    t.Field("meshRenderer", &Wire::meshRenderer);
    t.Field("meshFilter", &Wire::meshFilter);
    t.Method("UpdateWire", &Wire::UpdateWire);
}

namespace Tethrix {

void Wire::UpdateWire(bool updateWind) { WireGenerator::Update(this, wireType, updateWind); }

void Wire::UpdateVegetationMask(const engine::Ref<WireType>&) {}

void Wire::OnEnable() { WireManager::AddWire(this); }
void Wire::OnDisable() { WireManager::RemoveWire(this); }

}  // namespace Tethrix
