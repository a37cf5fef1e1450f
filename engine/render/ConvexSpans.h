#pragma once
// The pixel columns of each row that a convex polygon (a triangle or a quad)
// covers, by pixel centres. Pixels on an edge belong to the polygon on the
// edge's right or lower side only, so polygons that share an edge draw each
// pixel of it once: a blended strip of triangles shows no seams.

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/render/PixelBlend.h"

namespace engine {

class ConvexSpans {
public:
    // Corners in either winding. `grow` moves every edge outwards by that
    // many pixels (inwards when negative; a polygon thinner than that is
    // empty). Only rows and columns inside `clip` are reported.
    ConvexSpans(const SDL_FPoint* corners, int count, const SDL_Rect& clip, float grow = 0.0f) {
        count = std::min(count, kMaxCorners);
        if (count < 3) return;
        // Clockwise on the target (y down), so the inside is right of each edge.
        SDL_FPoint p[kMaxCorners];
        const float area = Area(corners, count);
        if (!(std::fabs(area) > 1e-6f)) return;  // also NaN
        for (int i = 0; i < count; ++i) p[i] = corners[area > 0 ? i : count - 1 - i];
        if (grow != 0 && !Offset(p, count, grow)) return;

        float minY = p[0].y, maxY = minY;
        for (int i = 0; i < count; ++i) {
            minY = std::min(minY, p[i].y);
            maxY = std::max(maxY, p[i].y);
        }
        for (int i = 0; i < count; ++i) {
            const SDL_FPoint& a = p[i];
            const SDL_FPoint& b = p[Next(i, count)];
            if (a.y == b.y) continue;  // level edges only bound the rows
            // Up the left side, down the right. Measured from the upper end,
            // in exact fixed point: two polygons sharing the edge compute
            // the same crossings on every row.
            const bool left = b.y < a.y;
            const SDL_FPoint& hi = left ? b : a;
            const SDL_FPoint& lo = left ? a : b;
            const float k = std::clamp((lo.x - hi.x) / (lo.y - hi.y), -kMaxSlope, kMaxSlope);
            Edge e;
            e.row = CeilToInt(hi.y - 0.5f);
            e.end = CeilToInt(lo.y - 0.5f);
            // Column of the first pixel centre right of the crossing of row e.row.
            const float x0 = hi.x - 0.5f + (static_cast<float>(e.row) + 0.5f - hi.y) * k;
            e.step = Round(k * kOne);
            e.base = Round(std::clamp(x0, -kLimit, kLimit) * kOne) + kOne - 1;  // a ceiling when shifted down
            Edge* side = left ? left_ : right_;
            int& n = left ? leftCount_ : rightCount_;
            if (n == kMaxCorners - 1) return;  // not convex
            // Top to bottom.
            int at = n++;
            for (; at > 0 && side[at - 1].row > e.row; --at) side[at] = side[at - 1];
            side[at] = e;
        }
        minX_ = clip.x;
        maxX_ = clip.x + clip.w - 1;
        top_ = std::max(clip.y, CeilToInt(minY - 0.5f));
        bottom_ = std::min(clip.y + clip.h - 1, CeilToInt(maxY - 0.5f) - 1);
    }

    bool empty() const { return leftCount_ == 0 || rightCount_ == 0 || top_ > bottom_ || minX_ > maxX_; }
    int top() const { return top_; }        // first row that may hold pixels
    int bottom() const { return bottom_; }  // last one

    // Columns [left, right] of row y; left > right when the row has none.
    void Row(int y, int& left, int& right) const {
        const Edge& l = Active(left_, leftCount_, y);
        const Edge& r = Active(right_, rightCount_, y);
        left = static_cast<int>(std::max<int64_t>(minX_, l.At(y)));
        right = static_cast<int>(std::max<int64_t>(left - 1, std::min<int64_t>(maxX_, r.At(y) - 1)));
    }

    // fn(y, left, right) for the rows from top() to bottom() that hold
    // pixels: the values of Row, one edge a side stepped down the rows.
    template <class Fn>
    LD_RASTER_INLINE void ForEachRow(Fn&& fn) const {
        if (empty()) return;
        int li = 0, ri = 0;
        while (li + 1 < leftCount_ && left_[li].end <= top_) ++li;
        while (ri + 1 < rightCount_ && right_[ri].end <= top_) ++ri;
        for (int y = top_; y <= bottom_;) {
            const Edge &l = left_[li], &r = right_[ri];
            const int stop =
                std::min({li + 1 < leftCount_ ? l.end : INT_MAX, ri + 1 < rightCount_ ? r.end : INT_MAX, bottom_ + 1});
            int64_t xl = l.base + l.step * (y - l.row), xr = r.base + r.step * (y - r.row);
            for (; y < stop; ++y, xl += l.step, xr += r.step) {
                const int64_t a = std::max<int64_t>(minX_, xl >> kShift),
                              b = std::min<int64_t>(maxX_, (xr >> kShift) - 1);
                if (a <= b) fn(y, static_cast<int>(a), static_cast<int>(b));
            }
            if (li + 1 < leftCount_ && y >= l.end) ++li;
            if (ri + 1 < rightCount_ && y >= r.end) ++ri;
        }
    }

    // Without SSE4.1 std::ceil is a call.
    static LD_RASTER_INLINE int CeilToInt(float v) {
        const float c = std::clamp(v, -1e6f, 1e6f);
        const int i = static_cast<int>(c);
        return i + (c > static_cast<float>(i));
    }

private:
    static constexpr int kMaxCorners = 4;
    static constexpr int kShift = 16;
    static constexpr int64_t kOne = int64_t{1} << kShift;
    // Far beyond any target, and base + step * rows stays inside 64 bits.
    static constexpr float kLimit = 1e8f;     // pixels
    static constexpr float kMaxSlope = 1e6f;  // pixels across per row
    // Rows [row, end) of one edge; the ceiling of its crossing of row y is
    // (base + step * (y - row)) >> kShift, 48.16 fixed point.
    struct Edge {
        int64_t base = 0, step = 0;
        int row = 0, end = 0;
        LD_RASTER_INLINE int64_t At(int y) const { return (base + step * (y - row)) >> kShift; }
    };

    // The corner after i; a division for % costs more than the rest of a
    // small triangle's setup.
    static int Next(int i, int n) { return i + 1 == n ? 0 : i + 1; }
    static float Area(const SDL_FPoint* p, int n) {
        float area = 0;
        for (int i = 0; i < n; ++i) area += p[i].x * p[Next(i, n)].y - p[Next(i, n)].x * p[i].y;
        return area;
    }
    // The polygon with its edges moved outwards by `grow`: each corner along
    // the mitre of its two edges. False when shrinking turns it inside out.
    static bool Offset(SDL_FPoint* p, int n, float grow) {
        float nx[kMaxCorners], ny[kMaxCorners];  // inward unit normals of the edges
        for (int i = 0; i < n; ++i) {
            const float dx = p[Next(i, n)].x - p[i].x, dy = p[Next(i, n)].y - p[i].y;
            const float len = std::sqrt(dx * dx + dy * dy);
            if (!(len > 1e-6f)) return false;
            nx[i] = -dy / len;
            ny[i] = dx / len;
        }
        SDL_FPoint out[kMaxCorners];
        for (int i = 0; i < n; ++i) {
            const int before = i == 0 ? n - 1 : i - 1;
            // Sharp corners would move far; four times grow at most.
            const float d = std::max(0.125f, 1.0f + nx[before] * nx[i] + ny[before] * ny[i]);
            out[i] = {p[i].x - grow * (nx[before] + nx[i]) / d, p[i].y - grow * (ny[before] + ny[i]) / d};
        }
        for (int i = 0; i < n; ++i) {
            const int j = Next(i, n);
            const float dx = out[j].x - out[i].x, dy = out[j].y - out[i].y;
            if (dx * (p[j].x - p[i].x) + dy * (p[j].y - p[i].y) <= 0) return false;
        }
        if (!(Area(out, n) > 0)) return false;
        std::copy(out, out + n, p);
        return true;
    }
    static const Edge& Active(const Edge* side, int n, int y) {
        int i = 0;
        while (i + 1 < n && side[i].end <= y) ++i;
        return side[i];
    }
    // std::llround is a call.
    static int64_t Round(float v) { return static_cast<int64_t>(v < 0 ? v - 0.5f : v + 0.5f); }

    Edge left_[kMaxCorners - 1], right_[kMaxCorners - 1];
    int leftCount_ = 0, rightCount_ = 0;
    int minX_ = 0, maxX_ = -1, top_ = 0, bottom_ = -1;
};

}  // namespace engine
