/*
 * Registers the abstract canvas and the three methods that scene data can call by name; a concrete
 * canvas registers this type as its base.
 */
#include "src/meshkit/drawers/PixelDrawer.h"

#include "engine/core/TypeBuilder.h"

using Voxquill::PixelDrawer;

LD_COMPONENT_NAMED(PixelDrawer, "Voxquill.PixelDrawer") {
    t.Method("FinishDrawing", &PixelDrawer::FinishDrawing);
    t.Method("Hide", &PixelDrawer::Hide);
    t.Method("ClearCanvas", &PixelDrawer::ClearCanvas);
}
