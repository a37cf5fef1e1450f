#pragma once
// The root of a screen-space user interface, drawn over every camera. Its
// object is placed at the screen's centre and scaled by the scale factor
// (see CanvasScaler), so its children lay out in reference units and end up
// in screen pixels. Canvases draw in sortingOrder; within one, children
// draw after their parents and later siblings over earlier ones.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Behaviour {
public:
    // Stored; every canvas draws as a screen overlay.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool pixelPerfect = false;

    // No Canvas above it.
    bool isRootCanvas() const;
    // Pixels per canvas unit (CanvasScaler on the same object, else 1).
    float scaleFactor() const;
    // Size in canvas units: the screen divided by the scale factor.
    Vector2 size() const;
    // Moves and scales its object to cover the screen.
    void Place();

    void Awake() override;
};

}  // namespace engine
