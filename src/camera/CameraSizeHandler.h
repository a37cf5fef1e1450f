#pragma once
// Fits `width` world units across the screen once, before its first frame,
// and (with `keepBottomPos`) shifts its object so that the bottom edge of the
// view stays where a view `height` units tall would have it.
//
// Placed on the camera's own object, a taller screen shows more above the
// designed view, never less below it. The fit follows the screen size of the
// moment it runs; later resizes are not followed.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class CameraSizeHandler : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> cam;  // the camera to size
    float height = 0;                 // designed visible height, world units
    float width = 0;                  // visible width to fit, world units
    bool keepBottomPos = true;
    float posDiffx = 0;  // designed half height minus the fitted orthographic size
    engine::Vector3 targetPos{0, 0, 0};

    // Sizes `cam` from the screen, then calls UpdatePosition(). Without a
    // camera it logs an error and changes nothing.
    void UpdateCameraSize();
    void UpdatePosition();

    void Start() override;
};
