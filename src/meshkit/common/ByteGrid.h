#pragma once
// The painted-cell grid every part of the kit shares: [rows, pixels per
// row] bytes, row 0 at the bottom, column 0 at the left, stored row by row.
// The canvas writes 1 for a painted cell and 0 otherwise; loaded files may
// hold any byte, and each part says how it reads other values.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Voxquill {

struct ByteGrid {
    int rows = 0;                // first dimension (H)
    int columns = 0;             // second dimension (W)
    std::vector<uint8_t> cells;  // rows * columns, row-major

    ByteGrid() = default;
    ByteGrid(int h, int w) : rows(h), columns(w), cells(static_cast<size_t>(h) * static_cast<size_t>(w), 0) {}

    uint8_t& at(int row, int column) { return cells[static_cast<size_t>(row) * columns + column]; }
    uint8_t at(int row, int column) const { return cells[static_cast<size_t>(row) * columns + column]; }

    bool operator==(const ByteGrid&) const = default;
};

}  // namespace Voxquill
