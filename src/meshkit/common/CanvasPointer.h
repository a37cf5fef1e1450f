#pragma once
// Where the pointer's ray through a camera meets the canvas plane. The canvas
// lies along the world axes, so its plane is world z = camera z + offset, the
// offset the controller hands the input listener and the draw history. Under
// a camera looking straight along z the hit lies at view depth `offset`, the
// point the camera's own conversion gives there; a tilted camera's view depth
// changes across the screen, and only the ray finds the plane.

#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace Voxquill {

class CanvasPointer {
public:
    // The world point on the plane seen at screen (x, y), or none when the
    // ray runs along the plane or meets it no farther than the near clip
    // plane (behind the camera included).
    static std::optional<engine::Vector3> OnCanvasPlane(const engine::Camera& camera, engine::Vector3 screen,
                                                        float zPositionOffset);
};

}  // namespace Voxquill
