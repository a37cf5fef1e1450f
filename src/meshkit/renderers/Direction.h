#pragma once
// The six faces of a cell's box; indexes the neighbour offsets and the cube
// face table. North/South step along a row, Ease/West between rows, Up and
// Down leave the grid.

namespace Voxquill {

enum class Direction : int { North = 0, Ease = 1, South = 2, West = 3, Up = 4, Down = 5 };

}  // namespace Voxquill
