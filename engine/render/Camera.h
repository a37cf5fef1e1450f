#pragma once
// A camera draws the layers of its culling mask into its viewport rectangle
// (normalised 0..1 of the screen), after the cameras of lower depth. It
// converts between world, viewport and screen points (screen pixels with the
// origin at the bottom-left, y up; z is the distance in front of the camera).
//
// Orthographic cameras show 2 x orthographicSize world units of height; the
// aspect comes from the viewport's pixel size. Camera::main() is the first
// enabled camera tagged "MainCamera".
//
// With a targetTexture the camera draws into that image instead of the
// screen, its viewport rectangle and its screen points counted on the
// image's pixels.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/render/CameraView.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera final : public Behaviour {
public:
    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;  // vertical, degrees; perspective cameras only
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0, 0, 1, 1};
    float depth = 0.0f;
    // Skybox clears like SolidColor; Depth keeps the colour there and clears
    // only the depth of 3D drawing; Nothing keeps both.
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 0.0f};
    LayerMask cullingMask = LayerMask::Everything();
    // Draw into this image instead of the screen (none: the screen).
    Ref<RenderTexture> targetTexture;
    // Stored for code that sets them; the 2D renderer has no use for them.
    bool allowHDR = true;
    bool allowMSAA = true;
    bool useOcclusionCulling = true;

    // Width over height of the viewport in pixels.
    float aspect() const;
    // The viewport in screen pixels (y up), clamped to the screen.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

    // The projection onto a target of the given size (for the conversions
    // above: the target texture's, else the Screen's).
    CameraView ViewFor(int targetWidth, int targetHeight) const;

    // The first active, enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Active, enabled cameras in the order they draw (depth, then scene order).
    static std::vector<Camera*> allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

private:
    // The size of what the camera draws on: its target texture or the screen.
    int TargetWidth() const;
    int TargetHeight() const;
};

}  // namespace engine
