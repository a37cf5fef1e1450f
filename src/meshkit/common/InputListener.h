#pragma once
// The kit's only reader of raw input. Once a frame it turns the primary
// pointer, the secondary button, four keys and the wheel into drawing
// events: paint and erase strokes, erase mode, brush scaling steps, the
// cursor's world point on the canvas plane, finish and remove-all. It keeps
// no drawing state beyond the erase-mode flag and the last cursor point,
// and does nothing until Initialize gives it a camera.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "src/meshkit/common/KitEvent.h"

namespace Voxquill {

class InputListener : public engine::Behaviour {
public:
    // Scene settings.
    bool _isMouseUpFinishDrawMode = false;
    engine::KeyCode _finishDrawingKeyCode = engine::KeyCode::None;
    engine::KeyCode _removeAllMeshesKeyCode = engine::KeyCode::None;
    engine::KeyCode _changeCursorRadiusUp = engine::KeyCode::None;
    engine::KeyCode _changeCursorRadiusDown = engine::KeyCode::None;
    float _cursorRadiusScalingPower = 0.0f;

    KitEvent<bool> PaintStateChange;
    KitEvent<bool> EraseStateChange;
    KitEvent<engine::Vector3> CursorPositionChange;
    KitEvent<bool> ErasingModeChange;
    KitEvent<float> Scaling;
    KitEvent<> DrawFinish;
    KitEvent<> DrawStarted;  // for listeners; never raised here
    KitEvent<> RemoveAllMeshes;

    // renderCamera converts the pointer; zPositionOffset is the canvas's z
    // minus the camera's (its distance along the view under a camera looking
    // along z). Calling it again replaces both.
    void Initialize(engine::Ref<engine::Camera> renderCamera, float zPositionOffset);
    void SetErasingMode(bool isEnabled);
    // The pointer on the canvas plane: where the pointer's ray meets it, under
    // any camera, when that is beyond the near clip plane; otherwise the
    // pointer converted at the view distance zPositionOffset (or the near
    // clip distance plus it, when the offset is not beyond that plane).
    engine::Vector3 GetMousePosition() const;
    void FinishDrawing() { DrawFinish.Raise(); }

    virtual void OnDrawFinished() { DrawFinish.Raise(); }
    virtual void OnRemoveAllMeshes() { RemoveAllMeshes.Raise(); }

    bool isInitialized() const { return _isInitialized; }
    bool isErasingMode() const { return _isErasingMode; }

    void Update() override;

protected:
    virtual void OnPaintStateChanged(bool isStarted) { PaintStateChange.Raise(isStarted); }
    virtual void OnEraseStateChanged(bool isStarted) { EraseStateChange.Raise(isStarted); }
    virtual void OnScaling(float scalingPower) { Scaling.Raise(scalingPower); }
    virtual void OnCursorPositionChange(engine::Vector3 cursorPosition) { CursorPositionChange.Raise(cursorPosition); }

private:
    engine::Ref<engine::Camera> _renderCamera;
    float _zPositionOffset = 0.0f;
    bool _isInitialized = false;
    engine::Vector3 _previousCursorPosition{0, 0, 0};
    bool _isErasingMode = false;
};

}  // namespace Voxquill
