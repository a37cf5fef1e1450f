#pragma once
// Adapts the main camera to the screen's shape every frame: keeps the
// visible width it had before the first frame (`maintainWidth`), or leaves
// the size alone, and shifts the camera so one edge of the view holds still.
//
// `adaptPosition` picks the edge: with maintainWidth 1 holds the top edge,
// -1 the bottom, 0 the centre; without it 1 holds the right edge, -1 the
// left. The camera's z is always written as its start-up z minus 10. The
// start-up values are captured once, from the main camera of that moment.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class cameraZoomController : public engine::Behaviour {
public:
    bool maintainWidth = true;
    int32_t adaptPosition = 0;  // 1, 0 or -1
    engine::Vector3 cameraPos{0, 0, 0};
    float defaultHeight = 0;       // orthographic size before the first frame
    float defaultAspectRatio = 0;  // aspect before the first frame
    float defaultWidth = 0;        // start-up half width: defaultAspectRatio x defaultHeight

    void Start() override;
    void Update() override;

private:
    void ReportMissingCamera();  // once per component
    bool captured_ = false;
    bool reportedMissingCamera_ = false;
};
