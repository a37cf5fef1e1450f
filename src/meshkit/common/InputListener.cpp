/*
 * Polls the input once per Update and passes each change on through the On... hooks, which raise
 * the matching events and can be overridden. The order within a frame matters to listeners: stroke
 * starts and ends come first, then scaling, erase mode, finish and remove-all, and the cursor move
 * last. Strokes therefore begin before that frame's new cursor point is reported.
 */
#include "src/meshkit/common/InputListener.h"

#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "src/meshkit/common/CanvasPointer.h"

using Voxquill::InputListener;

LD_COMPONENT_NAMED(InputListener, "Voxquill.InputListener") {
    t.Field("_isMouseUpFinishDrawMode", &InputListener::_isMouseUpFinishDrawMode);
    t.Field("_finishDrawingKeyCode", &InputListener::_finishDrawingKeyCode);
    t.Field("_removeAllMeshesKeyCode", &InputListener::_removeAllMeshesKeyCode);
    t.Field("_changeCursorRadiusUp", &InputListener::_changeCursorRadiusUp);
    t.Field("_changeCursorRadiusDown", &InputListener::_changeCursorRadiusDown);
    t.Field("_cursorRadiusScalingPower", &InputListener::_cursorRadiusScalingPower);
    t.Method("FinishDrawing", &InputListener::FinishDrawing);
    t.Method("SetErasingMode", &InputListener::SetErasingMode);
}

namespace Voxquill {

namespace {
// The platform's approximate point equality.
bool Near(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 d = a - b;
    // Compares squared length, so points closer than about 0.00001 units count as equal.
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}
}  // namespace

void InputListener::Initialize(engine::Ref<engine::Camera> renderCamera, float zPositionOffset) {
    _renderCamera = renderCamera;
    _zPositionOffset = zPositionOffset;
    _isInitialized = true;
}

void InputListener::SetErasingMode(bool isEnabled) {
    _isErasingMode = isEnabled;
    ErasingModeChange.Raise(isEnabled);
    // Switching the mode also starts or ends an erase stroke, so holding the secondary button
    // erases without the primary one. Both events are raised on every call, even if the mode did
    // not change.
    EraseStateChange.Raise(isEnabled);
}

engine::Vector3 InputListener::GetMousePosition() const {
    if (!_renderCamera) return {0, 0, 0};
    engine::Vector3 screen = engine::Input::mousePosition();
    // The canvas plane where the pointer's ray meets it; under a camera
    // looking along z that is the view distance rule below.
    if (const auto onCanvas = CanvasPointer::OnCanvasPlane(*_renderCamera, screen, _zPositionOffset)) return *onCanvas;
    const float nearClip = _renderCamera->nearClipPlane;
    // With a near clip of 0.3, an offset of 10 is used as it is, while an offset of 0.1 becomes
    // 0.4.
    screen.z = _zPositionOffset > nearClip ? _zPositionOffset : nearClip + _zPositionOffset;
    return _renderCamera->ScreenToWorldPoint(screen);
}

void InputListener::Update() {
    using engine::Input;
    if (!_isInitialized) return;

    if (Input::GetMouseButtonDown(0)) {
        if (_isErasingMode) OnEraseStateChanged(true);
        else OnPaintStateChanged(true);
    }
    if (Input::GetMouseButtonUp(0)) {
        // Sent in erase mode as well, because the mode may have been switched on after a paint
        // stroke began, and that stroke still needs its end.
        OnPaintStateChanged(false);
        if (_isErasingMode) OnEraseStateChanged(false);
    }

    if (Input::GetKeyDown(_changeCursorRadiusUp)) OnScaling(_cursorRadiusScalingPower);
    if (Input::GetKeyDown(_changeCursorRadiusDown)) OnScaling(-_cursorRadiusScalingPower);

    // Only the sign of the wheel counts: a frame gives one step however far it turned.
    if (Input::GetAxis("Mouse ScrollWheel") > 0) OnScaling(_cursorRadiusScalingPower);
    if (Input::GetAxis("Mouse ScrollWheel") < 0) OnScaling(-_cursorRadiusScalingPower);

    if (Input::GetMouseButtonDown(1)) SetErasingMode(true);
    if (Input::GetMouseButtonUp(1)) SetErasingMode(false);

    // Tested after the button release above, so in mouse-up mode listeners get the end of the
    // stroke before the finish.
    if (_isMouseUpFinishDrawMode ? Input::GetMouseButtonUp(0) : Input::GetKeyDown(_finishDrawingKeyCode))
        OnDrawFinished();

    if (Input::GetKeyDown(_removeAllMeshesKeyCode)) OnRemoveAllMeshes();

    // A stored point at the origin stands for no point yet; taking the current one here keeps the
    // first frame from reporting a move.
    if (Near(_previousCursorPosition, {0, 0, 0})) _previousCursorPosition = GetMousePosition();
    const engine::Vector3 current = GetMousePosition();
    if (!Near(current, _previousCursorPosition)) {
        OnCursorPositionChange(current);
        // Updated only when a move is reported, so tiny shifts add up until they pass the
        // threshold instead of being lost.
        _previousCursorPosition = current;
    }
}

}  // namespace Voxquill
