#pragma once
// The four colours every pixel of a canvas shares, one settings asset for
// all: an unpainted pixel away from the brush (undetected) and under it
// (detected), a painted pixel, and a pixel just erased.

#include "engine/core/Asset.h"
#include "engine/core/Color.h"

namespace Voxquill {

class SpritePixelData final : public engine::Asset {
public:
    engine::Color _undetectedColor = engine::Color::White();
    engine::Color _detectedColor = engine::Color::White();
    engine::Color _paintedColor = engine::Color::Black();
    engine::Color _erasedColor = engine::Color::White();

    engine::Color UndetectedColor() const { return _undetectedColor; }
    engine::Color DetectedColor() const { return _detectedColor; }
    engine::Color PaintedColor() const { return _paintedColor; }
    engine::Color ErasedColor() const { return _erasedColor; }
};

}  // namespace Voxquill
