#pragma once
// The canvas's world-space bounds, filled by the controller from its own
// position, the pixel size and the canvas size; the draw history tests the
// cursor against it (edges count as inside).

namespace Voxquill {

struct CanvasAreaData {
    float LeftestPoint = 0.0f;
    float RightestPoint = 0.0f;
    float UperPoint = 0.0f;
    float DownestPoint = 0.0f;
};

}  // namespace Voxquill
