/*
 * Follows the cursor during a stroke and keeps four points: the raw start and finish, and the
 * first and last samples inside the canvas area. StartListening clears them and launches the
 * sampling coroutine, which fills all but the raw finish; FinishListening takes that one and stops
 * the sampling. Initialize has to come first, since the camera and the area bounds decide what
 * each sample means.
 */
#include "src/meshkit/common/DrawHistoryRegister.h"

#include <algorithm>

#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "src/meshkit/common/CanvasPointer.h"

using Voxquill::DrawHistoryRegister;

LD_COMPONENT_NAMED(DrawHistoryRegister, "Voxquill.DrawHistoryRegister") {
    t.Field("_showDrawPointsGizmos", &DrawHistoryRegister::_showDrawPointsGizmos);
}

namespace Voxquill {

void DrawHistoryRegister::Initialize(engine::Ref<engine::Camera> renderCamera, CanvasAreaData canvasAreaData) {
    _renderCamera = renderCamera;
    _canvasAreaData = canvasAreaData;
    // Forgets a plane from an earlier setup, so this overload goes back to the depth 0 conversion.
    // The overload below relies on this order and sets its offset afterwards.
    canvasPlaneOffset_.reset();
}

void DrawHistoryRegister::Initialize(engine::Ref<engine::Camera> renderCamera, CanvasAreaData canvasAreaData,
                                     float zPositionOffset) {
    Initialize(renderCamera, canvasAreaData);
    canvasPlaneOffset_ = zPositionOffset;
}

void DrawHistoryRegister::UnInitialize() {
    if (sequence_) StopCoroutine(*sequence_);
}

void DrawHistoryRegister::StartListening() {
    engine::Coroutine sequence = CheckIsCursorInRegion();
    startDrawPoint_.reset();
    finishDrawPoint_.reset();
    startInCanvas_.reset();
    finishInCanvas_.reset();
    // The coroutine loops only while this is true, so it is set before the sequence starts.
    _isCheckingNow = true;
    sequence_ = StartCoroutine(std::move(sequence));
}

void DrawHistoryRegister::FinishListening() {
    _isCheckingNow = false;
    // Read directly from the pointer, so the raw finish is set even when no sample fell inside the
    // canvas.
    finishDrawPoint_ = GetCurrentRealCursorPosition();
    if (sequence_) StopCoroutine(*sequence_);
}

engine::Vector3 DrawHistoryRegister::GetCurrentRealCursorPosition() const {
    if (!_renderCamera) return {0, 0, 0};
    engine::Vector3 screen = engine::Input::mousePosition();
    // When the ray misses the plane, control falls through to the depth 0 conversion below.
    if (canvasPlaneOffset_)
        if (const auto onCanvas = CanvasPointer::OnCanvasPlane(*_renderCamera, screen, *canvasPlaneOffset_))
            return *onCanvas;
    screen.z = 0;
    return _renderCamera->ScreenToWorldPoint(screen);
}

engine::Vector3 DrawHistoryRegister::GetCurrentClampedCursorPoint() const {
    return ClampPointToCanvasRegions(GetCurrentRealCursorPosition());
}

engine::Coroutine DrawHistoryRegister::CheckIsCursorInRegion() {
    startDrawPoint_ = GetCurrentRealCursorPosition();
    while (_isCheckingNow) {
        const engine::Vector3 p = GetCurrentRealCursorPosition();
        if (IsCursorInsideCanvasArea()) {
            // The start is set once and the finish is overwritten on each inside frame: samples
            // outside, A, B, outside leave start A and finish B.
            if (!startInCanvas_) startInCanvas_ = p;
            finishInCanvas_ = p;
        }
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
}

bool DrawHistoryRegister::IsCursorInsideCanvasArea() const {
    const engine::Vector3 p = GetCurrentRealCursorPosition();
    return p.x >= _canvasAreaData.LeftestPoint && p.x <= _canvasAreaData.RightestPoint &&
           p.y >= _canvasAreaData.DownestPoint && p.y <= _canvasAreaData.UperPoint;
}

engine::Vector3 DrawHistoryRegister::ClampPointToCanvasRegions(engine::Vector3 pointToClamp) const {
    // Written without std::clamp: a canvas of no size has its bounds in
    // either order, and clamping must not assert on that.
    pointToClamp.x = std::min(std::max(pointToClamp.x, _canvasAreaData.LeftestPoint), _canvasAreaData.RightestPoint);
    // The upper bound is applied last and wins when the two are swapped: with 1 as the lower and 0
    // as the upper, each y becomes 0. z passes through unchanged.
    pointToClamp.y = std::min(std::max(pointToClamp.y, _canvasAreaData.DownestPoint), _canvasAreaData.UperPoint);
    return pointToClamp;
}

}  // namespace Voxquill
