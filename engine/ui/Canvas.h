#pragma once
// The root of a screen-space user interface, drawn over every camera. Its
// object is placed at the centre of its area and scaled by the scale factor
// (see CanvasScaler), so its children lay out in reference units and end up
// in screen pixels. The area is the whole screen, or, in ScreenSpaceCamera
// mode with a worldCamera, that camera's viewport: a letterboxed game keeps
// its interface inside the play area. Canvases draw in sortingOrder; within
// one, children draw after their parents and later siblings over earlier
// ones.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Behaviour {
public:
    // Every canvas draws over the cameras; ScreenSpaceCamera with a
    // worldCamera lays it out in that camera's viewport instead of the screen.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    int sortingOrder = 0;
    bool pixelPerfect = false;

    // No Canvas above it.
    bool isRootCanvas() const;
    // The screen pixels (y up) the canvas covers.
    Rect area() const;
    // Pixels per canvas unit (CanvasScaler on the same object, else 1).
    float scaleFactor() const;
    // Size in canvas units: the area divided by the scale factor.
    Vector2 size() const;
    // Moves and scales its object to cover its area.
    void Place();

    void Awake() override;
};

}  // namespace engine
