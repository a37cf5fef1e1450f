#pragma once
// Finds a drawn shape's border in the painted-cell grid: the bounding box
// of the cells equal to 1 and, for each side, the cell corners where the
// shape touches it (left and right lists from the top row down, up and
// down lists from left to right).

#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "src/meshkit/common/ByteGrid.h"
#include "src/meshkit/common/PivotsData.h"

namespace Voxquill {

class PivotDefiner {
public:
    // The draw points are left at (0, 0, 0).
    static PivotsData DefineBorderPoints(const ByteGrid& data);
    // lastIndexes: (leftmost column, rightmost column, top row, bottom row).
    // Returns the left, right, up and down lists.
    static std::array<std::vector<engine::Vector2>, 4> GetHorizontalTouchingIndices(const ByteGrid& data,
                                                                                    engine::Vector4 lastIndexes);
};

}  // namespace Voxquill
