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
    // Stops the sampling sequence, if one was started; the checking flag
    // stays as it was.
    void UnInitialize();
    void StartListening();
    void FinishListening();
    // The pointer at depth 0 converted by the camera; the kit uses x and y.
    engine::Vector3 GetCurrentRealCursorPosition() const;
    engine::Vector3 GetCurrentClampedCursorPoint() const;

private:
    engine::Coroutine CheckIsCursorInRegion();
    bool IsCursorInsideCanvasArea() const;
    engine::Vector3 ClampPointToCanvasRegions(engine::Vector3 pointToClamp) const;

    engine::Ref<engine::Camera> _renderCamera;
    CanvasAreaData _canvasAreaData;
    std::optional<engine::Vector3> startDrawPoint_, finishDrawPoint_, startInCanvas_, finishInCanvas_;
    std::optional<engine::CoroutineHandle> sequence_;
    bool _isCheckingNow = false;
};

}  // namespace Voxquill
