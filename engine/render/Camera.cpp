/*
 * Answers where a camera's viewport lies in pixels and converts points between world, viewport and
 * screen. ViewFor copies the transform and lens settings into a CameraView, which does the
 * projection; the point conversions build a new one on each call, so they follow the camera's
 * current state. Viewport conversions need only the pixel rectangle and go through screen points
 * to reach the world. The static lookups list the enabled cameras of the current Runtime in
 * drawing order or pick the main one.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Screen.h"

namespace engine {

LD_ENUM(CameraClearFlags, {{"Skybox", CameraClearFlags::Skybox},
                           {"SolidColor", CameraClearFlags::SolidColor},
                           {"Depth", CameraClearFlags::Depth},
                           {"Nothing", CameraClearFlags::Nothing}});

LD_COMPONENT(Camera) {
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("rect", &Camera::rect);
    t.Field("depth", &Camera::depth);
    t.Field("clearFlags", &Camera::clearFlags);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("cullingMask", &Camera::cullingMask);
    t.Field("targetTexture", &Camera::targetTexture);
    t.Field("allowHDR", &Camera::allowHDR);
    t.Field("allowMSAA", &Camera::allowMSAA);
    t.Field("useOcclusionCulling", &Camera::useOcclusionCulling);
}

namespace {

Rect PixelRectFor(const Rect& r, int w, int h) {
    const float x0 = Mathf::Clamp01(r.x), x1 = Mathf::Clamp01(r.x + r.width);
    const float y0 = Mathf::Clamp01(r.y), y1 = Mathf::Clamp01(r.y + r.height);
    return {x0 * static_cast<float>(w), y0 * static_cast<float>(h), std::max(0.0f, x1 - x0) * static_cast<float>(w),
            std::max(0.0f, y1 - y0) * static_cast<float>(h)};
}

}  // namespace

CameraView Camera::ViewFor(int targetWidth, int targetHeight) const {
    CameraView v;
    v.targetWidth = std::max(1, targetWidth);
    v.targetHeight = std::max(1, targetHeight);
    v.pixelRect = PixelRectFor(rect, v.targetWidth, v.targetHeight);
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.inverseRotation = glm::inverse(v.rotation);
    v.orthographic = orthographic;
    v.orthographicSize = orthographicSize;
    // The clamp keeps the half angle below 90 degrees, where the tangent has no finite value, and
    // above 0, where the view would have no extent. The default 60 gives tan 30, about 0.577.
    v.tanHalfFov = std::tan(Mathf::Clamp(fieldOfView, 0.01f, 179.0f) * 0.5f * Mathf::Deg2Rad);
    // An empty viewport takes aspect 1 instead of dividing by zero. On a full 1600 x 800 target
    // the aspect is 2, so orthographicSize 5 shows 20 units across and 10 up.
    v.aspect = v.pixelRect.height > 0 ? v.pixelRect.width / v.pixelRect.height : 1.0f;
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    return v;
}

int Camera::TargetWidth() const { return targetTexture ? targetTexture->pixelWidth() : Screen::width(); }
int Camera::TargetHeight() const { return targetTexture ? targetTexture->pixelHeight() : Screen::height(); }

float Camera::aspect() const { return ViewFor(TargetWidth(), TargetHeight()).aspect; }
// Unlike ViewFor, this does not raise the target size to at least 1, so a target of size 0 gives
// an empty rectangle.
Rect Camera::pixelRect() const { return PixelRectFor(rect, TargetWidth(), TargetHeight()); }
int Camera::pixelWidth() const { return Mathf::RoundToInt(pixelRect().width); }
int Camera::pixelHeight() const { return Mathf::RoundToInt(pixelRect().height); }

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewFor(TargetWidth(), TargetHeight()).WorldToScreen(world);
}
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewFor(TargetWidth(), TargetHeight()).ScreenToWorld(screen);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const Rect r = pixelRect();
    // In a viewport starting at pixel 400 and 400 wide, screen x 600 becomes 0.5. Points outside
    // it fall below 0 or above 1 and are not clamped; z passes through as the distance. An empty
    // side yields 0.
    return {r.width != 0 ? (s.x - r.x) / r.width : 0.0f, r.height != 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}
Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (!Runtime::HasCurrent()) return out;
    for (Camera* c : Runtime::Current().ActiveComponents<Camera>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // The stable sort keeps cameras of equal depth in the order the Runtime listed them, so their
    // drawing order does not change between calls.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    if (!Runtime::HasCurrent()) return nullptr;
    // Depth plays no part here: the first enabled camera in the order of the tag search wins, and
    // tagged objects without one are passed over.
    for (GameObject* go : GameObject::FindGameObjectsWithTag("MainCamera"))
        for (Camera* c : go->GetComponents<Camera>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

}  // namespace engine
