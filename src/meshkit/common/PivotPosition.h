#pragma once
// Where a result's pivot goes: a bounding-box corner, a point where the
// shape touches a side of its box, or the first/last point drawn inside the
// canvas.

namespace Voxquill {

enum class PivotPosition : int {
    Default = 0,
    UpperLeft = 1,
    UpperRight = 2,
    LowerLeft = 3,
    LowerRight = 4,
    TouchingLeft = 5,
    TouchingRight = 6,
    TouchingUp = 7,
    TouchingDown = 8,
    StartDrawPoint = 9,
    FinishDrawPoint = 10,
};

}  // namespace Voxquill
