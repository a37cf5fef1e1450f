#pragma once
// The visible brush: follows the input listener's cursor point, shows the
// paint or the erase sprite by erase mode, and grows or shrinks by fixed
// steps within its limits. Its uniform local scale is the brush radius that
// the controller hands the canvas (DrawCircleRadius).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "src/meshkit/common/InputListener.h"

namespace Voxquill {

class MouseCursorDisplayer : public engine::Behaviour {
public:
    engine::Ref<InputListener> _inputListener;
    float _cursorStartScale = 1.0f;
    float _cursorMaxScale = 1.0f;
    float _cursorMinScale = 0.0f;
    engine::Ref<engine::Sprite> _paintCursorSprite;
    engine::Ref<engine::Sprite> _eraseCursorSprite;

    float DrawCircleRadius() const { return drawCircleRadius_; }

    // Once only; a null listener keeps the one set in the scene.
    void Initialize(engine::Ref<InputListener> inputListener);
    void Show();
    void Hide();
    void ScaleCursor(float scaleAmount);
    void SetCursorScale(float scale);
    // Stops listening and forgets the listener; destroying the cursor does
    // the same.
    void Release();

    void OnDestroy() override { Release(); }

private:
    void MoveToPosition(engine::Vector3 positionToMove);
    void ChangeCursorSprite(bool isEraseMode);
    void UpdateCircleRadius();
    bool IsOutOfScaleLimits(engine::Vector3 localScale, bool isScaleUp) const;
    void Subscribe();
    void Unsubscribe();

    bool _isInitialized = false;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    float drawCircleRadius_ = 0.0f;
};

}  // namespace Voxquill
