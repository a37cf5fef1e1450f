/*
 * Works out which screen pixels a canvas covers and fits its object to them. area picks the
 * pixels, scaleFactor asks the scaler on the same object for pixels per unit, and size divides one
 * by the other. Place combines these into the world position and local scale of a root canvas.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SubsystemOrder.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"

namespace engine {

LD_ENUM(RenderMode, {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                     {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                     {"WorldSpace", RenderMode::WorldSpace}});

LD_COMPONENT(Canvas) {
    t.Field("renderMode", &Canvas::renderMode);
    t.Field("worldCamera", &Canvas::worldCamera);
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("pixelPerfect", &Canvas::pixelPerfect);
    t.ExecutionOrder(SubsystemOrder::Canvas);
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas on this object does not count against itself.
    for (const Transform* p = transform().parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Rect Canvas::area() const {
    const Camera* camera = worldCamera.get();
    if (renderMode == RenderMode::ScreenSpaceCamera && camera) {
        const Rect r = camera->pixelRect();
        // A viewport under one pixel either way falls through to the whole screen, which keeps a
        // collapsed rectangle out of the layout.
        if (r.width >= 1.0f && r.height >= 1.0f) return r;
    }
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float Canvas::scaleFactor() const {
    if (const CanvasScaler* s = GetComponent<CanvasScaler>()) {
        const Rect a = area();
        return s->ScaleFactorFor(static_cast<int>(std::lround(a.width)), static_cast<int>(std::lround(a.height)));
    }
    return 1.0f;
}

Vector2 Canvas::size() const {
    const Rect a = area();
    return Vector2(a.width, a.height) / scaleFactor();
}

void Canvas::Place() {
    if (!isRootCanvas()) return;
    const float s = scaleFactor();
    const Rect a = area();
    const Vector3 pos(a.x + a.width * 0.5f, a.y + a.height * 0.5f, 0.0f);
    Transform& t = transform();
    // A root canvas may sit under plain objects; cancel their scale.
    const Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3(1.0f);
    // Setting the local scale to s / parentScale yields a world scale of s: with s 2 under a
    // parent scaled 0.5 it is 4. A zero parent axis uses s itself, avoiding a division by zero.
    const Vector3 scale(parentScale.x != 0 ? s / parentScale.x : s, parentScale.y != 0 ? s / parentScale.y : s, 1.0f);
    if (t.rotation() != QuaternionIdentity()) t.SetRotation(QuaternionIdentity());
    if (t.localScale() != scale) t.SetLocalScale(scale);
    if (t.position() != pos) t.SetPosition(pos);
}

void Canvas::Awake() {
    Runtime::Current().GetSubsystem<UISystem>();
    Place();
}

}  // namespace engine
