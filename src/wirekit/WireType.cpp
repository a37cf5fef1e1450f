/*
 * Maps the names used in wire type assets to the members of WireType, and the names Line and Mesh
 * to its geometry values.
 */
#include "src/wirekit/WireType.h"

#include "engine/core/TypeBuilder.h"

using Tethrix::WireType;

LD_ENUM(WireType::GeometryType, {{"Line", WireType::GeometryType::Line}, {"Mesh", WireType::GeometryType::Mesh}});

// The strings are the names that assets refer to, so a member can be renamed freely, but changing
// its string cuts existing assets off from it.
LD_ASSET_TYPE_NAMED(WireType, "Tethrix.WireType") {
    t.Field("geometryType", &WireType::geometryType);
    t.Field("pointsPerMeter", &WireType::pointsPerMeter);
    t.Field("radialSegments", &WireType::radialSegments);
    t.Field("weight", &WireType::weight);
    t.Field("diameter", &WireType::diameter);
    t.Field("material", &WireType::material);
    t.Field("textureMode", &WireType::textureMode);
    t.Field("tiling", &WireType::tiling);
    t.Field("layer", &WireType::layer);
    t.Field("tag", &WireType::tag);
    t.Field("enableTreeMask", &WireType::enableTreeMask);
    t.Field("treeMaskWidth", &WireType::treeMaskWidth);
    t.Field("enableLargeObjectMask", &WireType::enableLargeObjectMask);
    t.Field("largeObjectMaskWidth", &WireType::largeObjectMaskWidth);
}
