#pragma once
// A wire type: how every wire made from it looks. A data asset of its own
// ({"type": "Tethrix.WireType", "fields": {...}}) shared by the connectors
// that carry it and the wires they hang. Geometry is either a polyline (as
// wide as twice the diameter) or a tube mesh (rings of radialSegments
// vertices, radius diameter); pointsPerMeter and weight set how finely the
// sagging curve is sampled and how deep it hangs (see WireGenerator).
//
// The mask fields are carried for scene tools that cut masks into
// vegetation and large objects; the kit itself reads none of them.

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

namespace Tethrix {

class WireType final : public engine::Asset {
public:
    enum class GeometryType : int { Line = 0, Mesh = 1 };

    GeometryType geometryType = GeometryType::Line;
    float pointsPerMeter = 0.3f;
    int radialSegments = 5;
    float weight = 5.0f;  // scaled by 0.01 where the sag is computed
    float diameter = 0.1f;
    engine::Ref<engine::Material> material;
    engine::LineTextureMode textureMode = engine::LineTextureMode::Tile;
    float tiling = 3.0f;  // texture repeats per unit of wire length on the mesh
    // The mask's integer value itself becomes the wire object's layer index
    // (a mask of 1 puts wires on layer 1, not on layer 0).
    engine::LayerMask layer{1};
    std::string tag = "Untagged";
    bool enableTreeMask = false;
    float treeMaskWidth = 20.0f;
    bool enableLargeObjectMask = false;
    float largeObjectMaskWidth = 20.0f;
};

}  // namespace Tethrix
