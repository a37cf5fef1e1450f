/*
 * Computes a rectangle from anchors, pivot and offsets relative to its parent, and keeps the
 * transform's local position in agreement with it. Sizes are worked out on request by climbing the
 * parents, usually to the root canvas. Sync carries position both ways: outside moves become a new
 * anchoredPosition, and layout changes are written to the transform. lastLocal_ and synced_ tell
 * the two apart.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SubsystemOrder.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

LD_COMPONENT(RectTransform) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.ExecutionOrder(SubsystemOrder::RectTransform);
}

Vector2 RectTransform::ParentSize() const {
    if (const Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) return c->size();
    const Transform* parent = transform().parent();
    // Only the direct parent is asked. Under an object without a RectTransform the size falls back
    // to the screen in pixels.
    if (parent)
        if (const auto* pr = parent->gameObject().GetComponent<RectTransform>()) return pr->size();
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Vector2 RectTransform::size() const {
    if (const Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) return c->size();
    // The anchors take a share of the parent and sizeDelta is added: a parent 1000 wide, anchors 0
    // and 1 and sizeDelta -40 give 960. With equal anchors the size is sizeDelta alone.
    return ParentSize() * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    // A root canvas is centred on the screen whatever its pivot says.
    if (const Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    // The local origin is the pivot, so a width of 100 with pivot 0.5 starts at x -50.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    const Matrix4x4 m = transform().localToWorldMatrix();
    // Graphic::DeviceCorners and InputField::PlaceCaret index this order, bottom-left, top-left,
    // top-right, bottom-right, so it must not change.
    const Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) corners[i] = Vector3(m * Vector4(local[i], 0.0f, 1.0f));
}

bool RectTransform::ContainsWorldPoint(const Vector2& point) const {
    // The point borrows the transform's own depth, since it carries only x and y.
    const Vector3 local = transform().InverseTransformPoint(Vector3(point, transform().position().z));
    return rect().Contains(Vector2(local));
}

Vector3 RectTransform::LocalPositionFor(const Vector2& anchored) const {
    // The pivot sits at the anchors' point (blended by the pivot between the
    // two anchors) plus the offset, in the parent's space around its pivot.
    const Transform* parent = transform().parent();
    const RectTransform* pr = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    Vector2 p = anchored;
    if (pr) {
        const Rect parentRect = pr->rect();
        const Vector2 ps(parentRect.width, parentRect.height);
        const Vector2 anchorPoint = anchorMin + (anchorMax - anchorMin) * pivot;
        // For a parent rect from -500 with width 1000, an anchor point of 1 and an offset of -20
        // give -20 - 500 + 1000 = 480.
        p += Vector2(parentRect.x, parentRect.y) + ps * anchorPoint;
    }
    return {p.x, p.y, transform().localPosition().z};
}

void RectTransform::Sync() {
    if (const Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) return;  // placed by its canvas
    const Vector3 local = transform().localPosition();
    // Before the first sync lastLocal_ holds no real position, so the test is skipped and
    // anchoredPosition decides where the object goes.
    if (synced_ && local != lastLocal_) {
        // Moved by someone else (a tween, game code): keep where it went.
        const Vector3 zero = LocalPositionFor({0, 0});
        // The offset enters LocalPositionFor as a plain sum, so subtracting the result for zero
        // recovers it: an object moved to 500 whose zero point is 480 gets 20.
        anchoredPosition = Vector2(local) - Vector2(zero);
    }
    const Vector3 want = LocalPositionFor(anchoredPosition);
    if (want != local) transform().SetLocalPosition(want);
    // Recording the position written here keeps the next Sync from mistaking it for an outside
    // move.
    lastLocal_ = want;
    synced_ = true;
}

void RectTransform::SetAnchoredPosition(const Vector2& p) {
    anchoredPosition = p;
    const Vector3 want = LocalPositionFor(p);
    transform().SetLocalPosition(want);
    lastLocal_ = want;
    synced_ = true;
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float s) {
    const Vector2 span = ParentSize() * (anchorMax - anchorMin);
    // Solves the formula in size() for sizeDelta: a wanted width of 960 over an anchor span of
    // 1000 stores -40.
    if (horizontal) sizeDelta.x = s - span.x;
    else sizeDelta.y = s - span.y;
}

void RectTransform::Awake() { Sync(); }

}  // namespace engine
