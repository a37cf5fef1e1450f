/*
 * Registers the colour asset under its type name, so that the four colours can be set in data by
 * these field names.
 */
#include "src/meshkit/drawers/SpritePixelData.h"

#include "engine/core/TypeBuilder.h"

using Voxquill::SpritePixelData;

LD_ASSET_TYPE_NAMED(SpritePixelData, "Voxquill.SpritePixelData") {
    t.Field("_undetectedColor", &SpritePixelData::_undetectedColor);
    t.Field("_detectedColor", &SpritePixelData::_detectedColor);
    t.Field("_paintedColor", &SpritePixelData::_paintedColor);
    t.Field("_erasedColor", &SpritePixelData::_erasedColor);
}
