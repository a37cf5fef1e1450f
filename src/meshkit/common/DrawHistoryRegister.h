#pragma once
// Records where a stroke began and ended, absolutely and restricted to the
// canvas area, so a result can be pivoted on the first or last point drawn
// inside the canvas. While recording, a timed sequence samples the cursor
// once a frame; the in-canvas points are therefore frame samples, and a
// stroke that never enters the canvas leaves them without value.

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "src/meshkit/drawers/CanvasAreaData.h"

namespace Voxquill {

class DrawHistoryRegister : public engine::Behaviour {
public:
    bool _showDrawPointsGizmos = false;  // editor display only

    const std::optional<engine::Vector3>& StartDrawPoint() const { return startDrawPoint_; }
    const std::optional<engine::Vector3>& FinishDrawPoint() const { return finishDrawPoint_; }
    const std::optional<engine::Vector3>& StartInCanvasRegionDrawPoint() const { return startInCanvas_; }
    const std::optional<engine::Vector3>& FinishInCanvasRegionDrawPoint() const { return finishInCanvas_; }
    bool isCheckingNow() const { return _isCheckingNow; }

    void Initialize(engine::Ref<engine::Camera> renderCamera, CanvasAreaData canvasAreaData);
    // With the canvas plane too (its z minus the camera's, as the input
    // listener gets it): the cursor point is then where the pointer's ray
    // meets that plane, so the inside test holds under a perspective or
    // tilted camera, whose depth-0 point is the camera itself.
    void Initialize(engine::Ref<engine::Camera> renderCamera, CanvasAreaData canvasAreaData, float zPositionOffset);
    // Stops the sampling sequence, if one was started; the checking flag
    // stays as it was.
    void UnInitialize();
    void StartListening();
    void FinishListening();
    // The pointer at depth 0 converted by the camera (on the canvas plane,
    // when one was given and the ray meets it); the kit uses x and y.
    engine::Vector3 GetCurrentRealCursorPosition() const;
    engine::Vector3 GetCurrentClampedCursorPoint() const;

private:
    engine::Coroutine CheckIsCursorInRegion();
    bool IsCursorInsideCanvasArea() const;
    engine::Vector3 ClampPointToCanvasRegions(engine::Vector3 pointToClamp) const;

    engine::Ref<engine::Camera> _renderCamera;
    CanvasAreaData _canvasAreaData;
    std::optional<float> canvasPlaneOffset_;
    std::optional<engine::Vector3> startDrawPoint_, finishDrawPoint_, startInCanvas_, finishInCanvas_;
    std::optional<engine::CoroutineHandle> sequence_;
    bool _isCheckingNow = false;
};

}  // namespace Voxquill
