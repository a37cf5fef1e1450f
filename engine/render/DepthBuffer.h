#pragma once
// The depth of each pixel of a software frame: one float per pixel, rows of
// `stride`, +inf where nothing 3D has been drawn; smaller is nearer. It
// borrows the values.

#include <cstddef>

namespace engine {

struct DepthBuffer {
    float* values = nullptr;  // row 0
    int stride = 0;

    float* Row(int y) const { return values + static_cast<ptrdiff_t>(y) * stride; }
};

}  // namespace engine
