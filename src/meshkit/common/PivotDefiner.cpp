/*
 * Reads the painted-cell grid twice: the first pass finds the outermost rows and columns holding a
 * 1, the second collects the cells lying on them. Cell indexes become cell-edge coordinates on the
 * way out, which is why the right and upper sides get 1 added.
 */
#include "src/meshkit/common/PivotDefiner.h"

#include <algorithm>

namespace Voxquill {

PivotsData PivotDefiner::DefineBorderPoints(const ByteGrid& data) {
    const int h = data.rows, w = data.columns;
    // Each limit starts at the opposite end, so the first painted cell sets it. With no cell equal
    // to 1 they stay crossed (l = w, r = 0) and the four lists come back empty.
    int l = w, r = 0, u = 0, d = h;
    for (int i = h - 1; i >= 0; --i)
        for (int j = 0; j < w; ++j)
            if (data.at(i, j) == 1) {
                l = std::min(l, j);
                r = std::max(r, j);
                u = std::max(u, i);
                d = std::min(d, i);
            }
    auto lists = GetHorizontalTouchingIndices(
        data, {static_cast<float>(l), static_cast<float>(r), static_cast<float>(u), static_cast<float>(d)});
    PivotsData out;
    out.LeftestIndex = l;
    out.RightestIndex = r + 1;
    out.UpestIndex = u + 1;
    out.DownestIndex = d;
    out.LeftestTouchIndex = std::move(lists[0]);
    out.RightestTouchIndex = std::move(lists[1]);
    out.UpestTouchIndex = std::move(lists[2]);
    out.DownestTouchIndex = std::move(lists[3]);
    return out;
}

std::array<std::vector<engine::Vector2>, 4> PivotDefiner::GetHorizontalTouchingIndices(const ByteGrid& data,
                                                                                       engine::Vector4 lastIndexes) {
    const int l = static_cast<int>(lastIndexes.x), r = static_cast<int>(lastIndexes.y);
    const int u = static_cast<int>(lastIndexes.z), d = static_cast<int>(lastIndexes.w);
    std::array<std::vector<engine::Vector2>, 4> out;
    auto pt = [](int x, int y) { return engine::Vector2{static_cast<float>(x), static_cast<float>(y)}; };
    for (int i = data.rows - 1; i >= 0; --i)
        for (int j = 0; j < data.columns; ++j) {
            if (data.at(i, j) != 1) continue;
            // Left and lower sides take the cell's lower-left corner, right and upper sides its
            // upper-right one. A lone cell at row 2, column 3 enters all four lists, as (3, 2) and
            // (4, 3).
            if (j == l) out[0].push_back(pt(l, i));
            if (j == r) out[1].push_back(pt(r + 1, i + 1));
            if (i == u) out[2].push_back(pt(j + 1, u + 1));
            if (i == d) out[3].push_back(pt(j, d));
        }
    return out;
}

}  // namespace Voxquill
