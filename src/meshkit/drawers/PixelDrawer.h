#pragma once
// The canvas the controller talks to: a grid of pixels that a brush (a
// world point and a radius) paints, erases or highlights, and that turns
// its painted pixels into the painted-cell grid when the drawing finishes.
// SpritePixelDrawer is the one concrete canvas.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "src/meshkit/common/ByteGrid.h"
#include "src/meshkit/common/KitEvent.h"
#include "src/meshkit/drawers/PixelDrawerData.h"

namespace Voxquill {

class PixelDrawer : public engine::Behaviour {
public:
    KitEvent<const ByteGrid&> DrawFinished;
    KitEvent<const std::string&> DrawFinishFailed;

    virtual void SpawnPixelObjects() = 0;
    virtual void FinishDrawing() = 0;
    virtual void PaintNearPoints(engine::Vector3 point, float distance) = 0;
    virtual void EraseNearPoints(engine::Vector3 point, float distance) = 0;
    virtual void HighlightNearPoints(engine::Vector3 point, float distance) = 0;
    virtual void Hide() = 0;
    virtual void ClearCanvas() = 0;
    virtual void Initialize(PixelDrawerData data) = 0;
};

}  // namespace Voxquill
