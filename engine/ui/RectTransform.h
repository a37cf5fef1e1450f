#pragma once
// A user-interface rectangle inside its parent's: anchors (fractions of the
// parent's rectangle), the pivot (fraction of its own), the size beyond the
// anchors' span (sizeDelta) and the pivot's offset from the anchors' point
// (anchoredPosition).
//
// The object's Transform holds the result: its local position is the pivot
// in the parent's space, so under a Canvas `transform().position()` is in
// screen pixels (origin bottom-left, y up) and tweens of the position move
// the element. The user-interface system keeps the two in step every frame:
// a moved Transform updates anchoredPosition, a changed anchoredPosition or
// parent size moves the Transform.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class RectTransform final : public Behaviour {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchoredPosition{0.0f, 0.0f};

    // The rectangle in its own space, around the pivot.
    Rect rect() const;
    Vector2 size() const;
    // Corners in world space (screen pixels under a Canvas): bottom-left,
    // top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Whether a world (screen) point lies inside the rectangle.
    bool ContainsWorldPoint(const Vector2& point) const;

    void SetAnchoredPosition(const Vector2& p);
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

    // Brings the Transform and anchoredPosition into step (see above).
    void Sync();

    void Awake() override;

private:
    Vector2 ParentSize() const;
    Vector3 LocalPositionFor(const Vector2& anchored) const;

    bool synced_ = false;
    Vector3 lastLocal_{0, 0, 0};
};

}  // namespace engine
