#pragma once
// Fits an orthographic camera so that `UnitsSize` world units fill the
// screen's height (Portrait) or width (Landscape), and works out the world
// positions of the nine anchor points of the visible area (corners, edge
// midpoints, centre) for CameraAnchor and any other reader of the view.
//
// The fit happens once, when the handler wakes; later changes of the
// camera's size or position (a level's own size, the shop zoom) leave the
// points as they were, and disabling or enabling the handler changes
// nothing. With `followScreen` the handler fits again whenever its camera's
// viewport changes size in pixels (a resized window, a letterbox), while it
// is enabled, and anchors pinned to it follow. `minOrthographicSize` keeps a
// fit from showing less height than a level was made for. Every point has
// z 0 whatever the camera's z. `Instance` is the handler that woke last; a
// handler that goes away leaves it missing.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class ViewportHandler : public engine::Behaviour {
public:
    // Which dimension UnitsSize fixes; any value but Landscape fixes the height.
    enum class Constraint : int32_t { Landscape = 0, Portrait = 1 };

    static thread_local engine::Ref<ViewportHandler> Instance;

    engine::Color wireColor = engine::Color::White();  // outline of the editor-only drawing
    float UnitsSize = 1;
    Constraint constraint = Constraint::Portrait;
    bool followScreen = false;           // fit again when the viewport's pixel size changes
    float minOrthographicSize = 0;       // no fit goes below this orthographic size
    engine::Ref<engine::Camera> camera;  // the camera of this object, fetched on waking

    // The visible area in world units and its nine points, from the last fit.
    float _width = 0;
    float _height = 0;
    engine::Vector3 _bl{0, 0, 0}, _bc{0, 0, 0}, _br{0, 0, 0};
    engine::Vector3 _ml{0, 0, 0}, _mc{0, 0, 0}, _mr{0, 0, 0};
    engine::Vector3 _tl{0, 0, 0}, _tc{0, 0, 0}, _tr{0, 0, 0};

    float Width() const { return _width; }
    float Height() const { return _height; }
    engine::Vector3 BottomLeft() const { return _bl; }
    engine::Vector3 BottomCenter() const { return _bc; }
    engine::Vector3 BottomRight() const { return _br; }
    engine::Vector3 MiddleLeft() const { return _ml; }
    engine::Vector3 MiddleCenter() const { return _mc; }
    engine::Vector3 MiddleRight() const { return _mr; }
    engine::Vector3 TopLeft() const { return _tl; }
    engine::Vector3 TopCenter() const { return _tc; }
    engine::Vector3 TopRight() const { return _tr; }

    // Sets the camera's orthographic size from UnitsSize and the camera's
    // aspect, then recomputes the size and points of the visible area.
    // Without a camera it logs an error and changes nothing.
    void ComputeResolution();
    // Counts the fits, so that readers of the points can tell a new one.
    int fitCount() const { return fitCount_; }

    void Awake() override;
    void Update() override;

private:
    engine::Vector2 fittedPixels_{0, 0};  // the viewport's pixel size at the last fit
    int fitCount_ = 0;
};
