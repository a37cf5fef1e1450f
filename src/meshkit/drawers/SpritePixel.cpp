/*
 * Keeps one pixel's flags and pushes the matching shared colour to its sprite renderer. Without a
 * settings asset or a renderer the flags still change, but the colour stays as it is.
 */
#include "src/meshkit/drawers/SpritePixel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

using Voxquill::SpritePixel;

LD_COMPONENT_NAMED(SpritePixel, "Voxquill.SpritePixel") { t.Field("_pixelData", &SpritePixel::_pixelData); }

namespace Voxquill {

void SpritePixel::Initialize(engine::Vector2 indexInCanvasArray) {
    _indexInArray = indexInCanvasArray;
    // The centre is taken once, in world space, and does not follow the object if it moves later.
    pointPosition_ = transform().position();
    _spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
}

void SpritePixel::SetPainted(bool isPainted) {
    _isPainted = isPainted;
    if (isPainted) SetPaintedView();
    else SetErasedView();
}

void SpritePixel::UpdateView() {
    // A painted pixel keeps its painted colour even under the brush; highlighting shows on
    // unpainted ones only.
    if (_isPainted || !_pixelData) return;
    SetColor(_isHighlighted ? _pixelData->DetectedColor() : _pixelData->UndetectedColor());
}

engine::Color SpritePixel::color() const { return _spriteRenderer ? _spriteRenderer->color : engine::Color::Clear(); }

void SpritePixel::SetPaintedView() {
    if (_pixelData) SetColor(_pixelData->PaintedColor());
}
void SpritePixel::SetErasedView() {
    if (_pixelData) SetColor(_pixelData->ErasedColor());
}
void SpritePixel::SetColor(const engine::Color& c) {
    if (_spriteRenderer) _spriteRenderer->color = c;
}

}  // namespace Voxquill
