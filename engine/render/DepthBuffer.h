#pragma once
// The depth of each pixel of a software frame: one float per pixel, rows of
// `stride`, +inf where nothing 3D has been drawn; smaller is nearer. It
// borrows the values.

#include <cstddef>

namespace engine {

struct DepthBuffer {
    float* values = nullptr;  // row firstRow
    int stride = 0;
    int firstRow = 0;  // a buffer may hold only some rows, from this one

    float* Row(int y) const { return values + static_cast<ptrdiff_t>(y - firstRow) * stride; }
};

}  // namespace engine
