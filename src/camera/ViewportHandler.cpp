/*
 * Awake fetches the camera, publishes this handler as Instance and makes the first fit; Update
 * makes another when followScreen is on and the viewport's pixel size differs from the recorded
 * one. ComputeResolution settles the orthographic size first, because the visible width, height
 * and nine points are all derived from it. Each completed fit also raises a counter that readers
 * of the points can compare.
 */
#include "src/camera/ViewportHandler.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

LD_ENUM(ViewportHandler::Constraint,
        {{"Landscape", ViewportHandler::Constraint::Landscape}, {"Portrait", ViewportHandler::Constraint::Portrait}});

LD_COMPONENT(ViewportHandler) {
    t.Field("wireColor", &ViewportHandler::wireColor);
    t.Field("UnitsSize", &ViewportHandler::UnitsSize);
    t.Field("constraint", &ViewportHandler::constraint);
    t.Field("followScreen", &ViewportHandler::followScreen);
    t.Field("minOrthographicSize", &ViewportHandler::minOrthographicSize);
    t.Field("camera", &ViewportHandler::camera);
    t.Field("_width", &ViewportHandler::_width);
    t.Field("_height", &ViewportHandler::_height);
    t.Field("_bl", &ViewportHandler::_bl);
    t.Field("_bc", &ViewportHandler::_bc);
    t.Field("_br", &ViewportHandler::_br);
    t.Field("_ml", &ViewportHandler::_ml);
    t.Field("_mc", &ViewportHandler::_mc);
    t.Field("_mr", &ViewportHandler::_mr);
    t.Field("_tl", &ViewportHandler::_tl);
    t.Field("_tc", &ViewportHandler::_tc);
    t.Field("_tr", &ViewportHandler::_tr);
    t.Method("ComputeResolution", &ViewportHandler::ComputeResolution);
}

// One reference per thread, so a handler waking on one thread does not replace the Instance seen
// by another.
thread_local engine::Ref<ViewportHandler> ViewportHandler::Instance;

void ViewportHandler::Awake() {
    camera = GetComponent<engine::Camera>();
    Instance = this;
    ComputeResolution();
}

void ViewportHandler::Update() {
    if (!followScreen || !camera) return;
    const engine::Rect r = camera->pixelRect();
    // Only the size is compared; a viewport that moves without changing size does not cause a new
    // fit.
    if (r.width != fittedPixels_.x || r.height != fittedPixels_.y) ComputeResolution();
}

void ViewportHandler::ComputeResolution() {
    if (!camera) {
        engine::Debug::LogError(
            "ViewportHandler on " + name() + " has no camera on its object; the view is not fitted.", this);
        return;
    }
    const float aspect = camera->aspect();
    // With UnitsSize 10 and aspect 0.5625, Landscape gives 1 / 0.5625 * 10 * 0.5, about 8.89,
    // while Portrait gives 5 and a visible width of 5.625.
    if (constraint == Constraint::Landscape) camera->orthographicSize = 1.0f / aspect * UnitsSize * 0.5f;
    else camera->orthographicSize = UnitsSize * 0.5f;
    // The minimum is applied before the area is worked out, so the points match the size really
    // set. In Landscape a raised size shows more than UnitsSize across.
    if (camera->orthographicSize < minOrthographicSize) camera->orthographicSize = minOrthographicSize;
    const engine::Rect pixels = camera->pixelRect();
    // Recorded on every fit, also one asked for from outside, so Update does not repeat it for the
    // same pixel size.
    fittedPixels_ = {pixels.width, pixels.height};
    ++fitCount_;

    _height = 2.0f * camera->orthographicSize;
    _width = _height * aspect;

    const engine::Vector3 position = camera->transform().position();
    const float cx = position.x, cy = position.y;
    // Only the camera's position enters here, not its rotation. A camera at (2, 1) with a view
    // 5.625 by 10 has its edges at x -0.8125 and 4.8125, y -4 and 6.
    const float left = cx - _width * 0.5f, right = cx + _width * 0.5f;
    const float bottom = cy - _height * 0.5f, top = cy + _height * 0.5f;

    _bl = {left, bottom, 0};
    _bc = {cx, bottom, 0};
    _br = {right, bottom, 0};
    _ml = {left, cy, 0};
    _mc = {cx, cy, 0};
    _mr = {right, cy, 0};
    _tl = {left, top, 0};
    _tc = {cx, top, 0};
    _tr = {right, top, 0};
}
