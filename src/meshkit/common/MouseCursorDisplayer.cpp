/*
 * Turns three listener events into changes of one game object: Scaling resizes its transform,
 * CursorPositionChange moves it and ErasingModeChange swaps its sprite. Initialize has to run
 * first, since it finds the sprite renderer, hooks the events and sets the starting size. Size
 * changes made here end in UpdateCircleRadius, so the radius read by the controller keeps up with
 * the transform.
 */
#include "src/meshkit/common/MouseCursorDisplayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

using Voxquill::MouseCursorDisplayer;

LD_COMPONENT_NAMED(MouseCursorDisplayer, "Voxquill.MouseCursorDisplayer") {
    t.Field("_inputListener", &MouseCursorDisplayer::_inputListener);
    t.Field("_cursorStartScale", &MouseCursorDisplayer::_cursorStartScale);
    t.Field("_cursorMaxScale", &MouseCursorDisplayer::_cursorMaxScale);
    t.Field("_cursorMinScale", &MouseCursorDisplayer::_cursorMinScale);
    t.Field("_paintCursorSprite", &MouseCursorDisplayer::_paintCursorSprite);
    t.Field("_eraseCursorSprite", &MouseCursorDisplayer::_eraseCursorSprite);
    t.Method("Show", &MouseCursorDisplayer::Show);
    t.Method("Hide", &MouseCursorDisplayer::Hide);
}

namespace Voxquill {

void MouseCursorDisplayer::Initialize(engine::Ref<InputListener> inputListener) {
    // A repeated call changes nothing, so a cursor that was hidden and shown again keeps its size
    // and is not subscribed twice.
    if (_isInitialized) return;
    if (inputListener) _inputListener = inputListener;
    _spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    Subscribe();
    SetCursorScale(_cursorStartScale);
    _isInitialized = true;
}

void MouseCursorDisplayer::Show() { gameObject().SetActive(true); }
void MouseCursorDisplayer::Hide() { gameObject().SetActive(false); }

void MouseCursorDisplayer::ScaleCursor(float scaleAmount) {
    const bool isScaleUp = scaleAmount > 0;
    engine::Vector3 scale = transform().localScale();
    // The limit in the direction of the step is the one tested: with limits 0.5 and 2, a brush at
    // 2.5 refuses to grow but can still shrink. A step of 0 counts as shrinking.
    if (IsOutOfScaleLimits(scale, isScaleUp)) return;
    scale.x += scaleAmount;
    scale.y += scaleAmount;
    scale.z += scaleAmount;
    transform().SetLocalScale(scale);
    UpdateCircleRadius();
}

void MouseCursorDisplayer::SetCursorScale(float scale) {
    transform().SetLocalScale({scale, scale, scale});
    UpdateCircleRadius();
}

void MouseCursorDisplayer::Release() {
    // Must come before the listener is dropped, because Unsubscribe reaches the events through it.
    // A second Release finds no listener and removes nothing.
    Unsubscribe();
    _inputListener = nullptr;
}

void MouseCursorDisplayer::MoveToPosition(engine::Vector3 positionToMove) { transform().SetPosition(positionToMove); }

void MouseCursorDisplayer::ChangeCursorSprite(bool isEraseMode) {
    if (_spriteRenderer) _spriteRenderer->sprite = isEraseMode ? _eraseCursorSprite : _paintCursorSprite;
}

// x stands for all three axes, which holds as long as the scale is kept uniform.
void MouseCursorDisplayer::UpdateCircleRadius() { drawCircleRadius_ = transform().localScale().x; }

bool MouseCursorDisplayer::IsOutOfScaleLimits(engine::Vector3 localScale, bool isScaleUp) const {
    return isScaleUp ? localScale.x > _cursorMaxScale : localScale.x < _cursorMinScale;
}

void MouseCursorDisplayer::Subscribe() {
    if (!_inputListener) return;
    _inputListener->Scaling.Add(this, &MouseCursorDisplayer::ScaleCursor);
    _inputListener->CursorPositionChange.Add(this, &MouseCursorDisplayer::MoveToPosition);
    _inputListener->ErasingModeChange.Add(this, &MouseCursorDisplayer::ChangeCursorSprite);
}

void MouseCursorDisplayer::Unsubscribe() {
    if (!_inputListener) return;
    _inputListener->Scaling.Remove(this, &MouseCursorDisplayer::ScaleCursor);
    _inputListener->CursorPositionChange.Remove(this, &MouseCursorDisplayer::MoveToPosition);
    _inputListener->ErasingModeChange.Remove(this, &MouseCursorDisplayer::ChangeCursorSprite);
}

}  // namespace Voxquill
