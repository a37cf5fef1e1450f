#pragma once
// The border of a drawn shape in cell-edge units (grid point (x, y) is the
// corner shared by the cells around it; cell (r, c) spans x c..c+1 and
// y r..r+1), plus the two in-canvas draw points in world space.

#include <vector>

#include "engine/core/Math.h"

namespace Voxquill {

struct PivotsData {
    int LeftestIndex = 0;
    int RightestIndex = 0;
    int UpestIndex = 0;
    int DownestIndex = 0;
    std::vector<engine::Vector2> LeftestTouchIndex;
    std::vector<engine::Vector2> RightestTouchIndex;
    std::vector<engine::Vector2> UpestTouchIndex;
    std::vector<engine::Vector2> DownestTouchIndex;
    engine::Vector3 StartDrawPoint{0, 0, 0};
    engine::Vector3 FinishDrawPoint{0, 0, 0};
};

}  // namespace Voxquill
