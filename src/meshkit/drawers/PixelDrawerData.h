#pragma once
// What the controller tells the canvas about its size: the pixel edge in
// world units, pixels per row (W) and rows (H).

namespace Voxquill {

struct PixelDrawerData {
    float PixelSize = 1.0f;
    int PixelsInRowAmount = 0;
    int ColumnsAmount = 0;
};

}  // namespace Voxquill
