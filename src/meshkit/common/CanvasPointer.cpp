/*
 * Finds the depth at which the pointer's ray reaches the canvas plane by solving one linear
 * equation, then converts that depth back to a world point through the same camera view.
 */
#include "src/meshkit/common/CanvasPointer.h"

#include <cmath>

#include "engine/render/Screen.h"

namespace Voxquill {

std::optional<engine::Vector3> CanvasPointer::OnCanvasPlane(const engine::Camera& camera, engine::Vector3 screen,
                                                            float zPositionOffset) {
    const engine::CameraView view = camera.ViewFor(engine::Screen::width(), engine::Screen::height());
    // The point under the pointer moves linearly with view depth, for both
    // projections: start + depth * step.
    screen.z = 0;
    const engine::Vector3 start = view.ScreenToView(screen);
    screen.z = 1;
    const engine::Vector3 step = view.ScreenToView(screen) - start;
    // Only the rotation is applied, so these z values are measured from the camera, as
    // zPositionOffset is.
    const float startZ = (view.rotation * start).z;
    const float stepZ = (view.rotation * step).z;
    if (stepZ == 0) return std::nullopt;
    // With startZ 0, stepZ 0.5 and offset 5, the depth is 10.
    const float depth = (zPositionOffset - startZ) / stepZ;
    if (!std::isfinite(depth) || !(depth > view.nearClip)) return std::nullopt;
    screen.z = depth;
    return view.ScreenToWorld(screen);
}

}  // namespace Voxquill
