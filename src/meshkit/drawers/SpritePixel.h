#pragma once
// One pixel of the sprite canvas: its (row, column), its centre as it was
// when spawned, and the painted and highlighted flags that decide its
// colour. Painting and erasing show their colour at once; UpdateView gives
// an unpainted pixel the detected or undetected colour.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "src/meshkit/drawers/SpritePixelData.h"

namespace Voxquill {

class SpritePixel : public engine::Behaviour {
public:
    engine::Ref<SpritePixelData> _pixelData;

    void Initialize(engine::Vector2 indexInCanvasArray);
    void SetHighlighted(bool isHighlighted) { _isHighlighted = isHighlighted; }
    void SetPainted(bool isPainted);
    void UpdateView();
    void Reset() { _isPainted = false; }

    bool IsPainted() const { return _isPainted; }
    bool IsHighlighted() const { return _isHighlighted; }
    engine::Vector2 IndexInArray() const { return _indexInArray; }
    engine::Vector3 PointPosition() const { return pointPosition_; }
    // The colour the pixel shows now.
    engine::Color color() const;

private:
    void SetPaintedView();
    void SetErasedView();
    void SetColor(const engine::Color& c);

    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    bool _isHighlighted = false;
    bool _isPainted = false;
    engine::Vector2 _indexInArray{0, 0};
    engine::Vector3 pointPosition_{0, 0, 0};
};

}  // namespace Voxquill
