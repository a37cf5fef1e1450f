#include "engine/render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/render/ConvexSpans.h"
#include "engine/render/PixelBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// n copies of v from p on. GCC at -O2 leaves std::fill of 32-bit values a
// loop of single stores; clearing a full frame is two million of them, and
// strips are many short runs.
LD_RASTER_INLINE void FillPixels(uint32_t* p, int n, uint32_t v) {
#if defined(__SSE2__)
    if (n >= 4) {
        const __m128i four = _mm_set1_epi32(static_cast<int>(v));
        auto* q = reinterpret_cast<__m128i*>(p);
        int i = 0;
        for (; i + 16 <= n; i += 16, q += 4) {
            _mm_storeu_si128(q, four);
            _mm_storeu_si128(q + 1, four);
            _mm_storeu_si128(q + 2, four);
            _mm_storeu_si128(q + 3, four);
        }
        for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), four);
        // The last four again, overlapping: no loop for the rest.
        if (i < n) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + n - 4), four);
        return;
    }
#endif
    for (; n > 0; --n) *p++ = v;
}

// Straight colour (r, g, b, a) mixed into dst by mode.
inline uint32_t Mix(uint32_t dst, int r, int g, int b, int a, SDL_BlendMode mode) {
    if (mode == SDL_BLENDMODE_NONE)
        return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
               static_cast<uint32_t>(b);
    const uint32_t src = PixelBlend::Premultiply(static_cast<uint32_t>(r), static_cast<uint32_t>(g),
                                                 static_cast<uint32_t>(b), static_cast<uint32_t>(a));
    return mode == SDL_BLENDMODE_ADD ? PixelBlend::Add(src, dst) : PixelBlend::Over(src, dst);
}

// One colour over pixels [x0, x1] of a row.
struct FlatSpan {
    uint32_t straight, premultiplied;
    SDL_BlendMode mode;

    FlatSpan(SDL_Color c, SDL_BlendMode m)
        : straight((static_cast<uint32_t>(c.a) << 24) | (static_cast<uint32_t>(c.r) << 16) |
                   (static_cast<uint32_t>(c.g) << 8) | c.b),
          premultiplied(PixelBlend::Premultiply(c.r, c.g, c.b, c.a)), mode(m) {}

    bool nothing() const { return mode != SDL_BLENDMODE_NONE && (premultiplied >> 24) == 0; }
    // Writes the colour as it is, without reading the pixels.
    bool replaces() const { return mode == SDL_BLENDMODE_NONE || (mode == SDL_BLENDMODE_BLEND && (straight >> 24) == 255); }

    void operator()(uint32_t* row, int x0, int x1) const {
        if (x0 > x1) return;
        if (mode == SDL_BLENDMODE_NONE || (mode == SDL_BLENDMODE_BLEND && (straight >> 24) == 255)) {
            FillPixels(row + x0, x1 - x0 + 1, straight);
        } else if (mode == SDL_BLENDMODE_ADD) {
            for (int x = x0; x <= x1; ++x) row[x] = PixelBlend::Add(premultiplied, row[x]);
        } else {
            const uint32_t src = premultiplied, keep = 255 - (src >> 24);
            for (int x = x0; x <= x1; ++x) row[x] = src + PixelBlend::Scale255(row[x], keep);
        }
    }
};

// Corners whose colours differ by at most this much per channel are filled
// with their mean: no pixel is then more than one level off its exact
// blend. Long gradient strips (many points, small steps) are this case.
constexpr int kFlatSpread = 2;

bool NearlyFlat(const SDL_Vertex* const* v, int n, SDL_Color& mean) {
    const SDL_Color& c0 = v[0]->color;
    int lo[4] = {c0.r, c0.g, c0.b, c0.a}, hi[4] = {c0.r, c0.g, c0.b, c0.a}, sum[4] = {c0.r, c0.g, c0.b, c0.a};
    for (int i = 1; i < n; ++i) {
        const SDL_Color& c = v[i]->color;
        const int k[4] = {c.r, c.g, c.b, c.a};
        for (int ch = 0; ch < 4; ++ch) {
            lo[ch] = std::min(lo[ch], k[ch]);
            hi[ch] = std::max(hi[ch], k[ch]);
            sum[ch] += k[ch];
        }
    }
    for (int ch = 0; ch < 4; ++ch)
        if (hi[ch] - lo[ch] > kFlatSpread) return false;
    auto avg = [&](int ch) { return static_cast<Uint8>((sum[ch] + n / 2) / n); };
    mean = {avg(0), avg(1), avg(2), avg(3)};
    return true;
}

void FillFlat(const RasterTarget& t, const SDL_FPoint* corners, int n, SDL_Color color, SDL_BlendMode mode) {
    const FlatSpan fill(color, mode);
    if (fill.nothing()) return;
    const ConvexSpans spans(corners, n, t.clip);
    if (fill.replaces()) {
        // Most of a strip: no blending to choose row by row.
        const uint32_t v = fill.straight;
        spans.ForEachRow([&](int y, int xl, int xr) { FillPixels(t.Row(y) + xl, xr - xl + 1, v); });
        return;
    }
    spans.ForEachRow([&](int y, int xl, int xr) { fill(t.Row(y), xl, xr); });
}

void FillOne(const RasterTarget& t, const SDL_Vertex& v0, const SDL_Vertex& v1, const SDL_Vertex& v2, SDL_BlendMode mode) {
    const SDL_FPoint corners[3] = {v0.position, v1.position, v2.position};
    const SDL_Vertex* const vs[3] = {&v0, &v1, &v2};
    SDL_Color mean;
    if (NearlyFlat(vs, 3, mean)) {
        FillFlat(t, corners, 3, mean, mode);
        return;
    }
    const ConvexSpans spans(corners, 3, t.clip);
    if (spans.empty()) return;

    // Colour is linear over the triangle: its value at (0, 0) and its steps
    // along x and y, from the barycentric weights of the three corners.
    const SDL_FPoint &p0 = v0.position, &p1 = v1.position, &p2 = v2.position;
    const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    const float inv = 1.0f / area;
    // Weight of corner i: edge opposite it, (a x + b y + c) / area.
    const float ea[3] = {p1.y - p2.y, p2.y - p0.y, p0.y - p1.y};
    const float eb[3] = {p2.x - p1.x, p0.x - p2.x, p1.x - p0.x};
    const float ec[3] = {p1.x * p2.y - p1.y * p2.x, p2.x * p0.y - p2.y * p0.x, p0.x * p1.y - p0.y * p1.x};
    const SDL_Color c[3] = {v0.color, v1.color, v2.color};
    float stepX[4], stepY[4], base[4];
    for (int ch = 0; ch < 4; ++ch) {
        float k[3];
        for (int i = 0; i < 3; ++i) k[i] = ch == 0 ? c[i].r : ch == 1 ? c[i].g : ch == 2 ? c[i].b : c[i].a;
        stepX[ch] = (ea[0] * k[0] + ea[1] * k[1] + ea[2] * k[2]) * inv;
        stepY[ch] = (eb[0] * k[0] + eb[1] * k[1] + eb[2] * k[2]) * inv;
        base[ch] = (ec[0] * k[0] + ec[1] * k[1] + ec[2] * k[2]) * inv;
    }
    const bool opaqueWrite = mode != SDL_BLENDMODE_ADD;
    // 16.16 fixed point steps along a row.
    int32_t d[4];
    for (int ch = 0; ch < 4; ++ch) d[ch] = static_cast<int32_t>(stepX[ch] * 65536.0f);
    auto clamp8 = [](int32_t v) { return v < 0 ? 0 : (v > (255 << 16) ? 255 : v >> 16); };
    spans.ForEachRow([&](int y, int xl, int xr) {
        const float py = static_cast<float>(y) + 0.5f, fx = static_cast<float>(xl) + 0.5f;
        int32_t k[4];
        for (int ch = 0; ch < 4; ++ch)
            k[ch] = static_cast<int32_t>((base[ch] + stepX[ch] * fx + stepY[ch] * py) * 65536.0f + 32768.0f);
        uint32_t* row = t.Row(y);
        for (int x = xl; x <= xr; ++x) {
            const int a = clamp8(k[3]);
            if (a >= 255 && opaqueWrite) {
                row[x] = 0xFF000000u | (static_cast<uint32_t>(clamp8(k[0])) << 16) |
                         (static_cast<uint32_t>(clamp8(k[1])) << 8) | static_cast<uint32_t>(clamp8(k[2]));
            } else if (a > 0 || mode == SDL_BLENDMODE_NONE) {
                row[x] = Mix(row[x], clamp8(k[0]), clamp8(k[1]), clamp8(k[2]), a, mode);
            }
            for (int ch = 0; ch < 4; ++ch) k[ch] += d[ch];
        }
    });
}

// Triangles (a, b, c) and (a, c, d), as strips and quads are cut, make the
// quad a b c d; when it is convex and of one colour it is filled whole,
// half the rows of two triangles.
bool FillPair(const RasterTarget& t, const SDL_Vertex* v, const int* idx, SDL_BlendMode mode) {
    if (idx[3] != idx[0] || idx[4] != idx[2] || mode == SDL_BLENDMODE_NONE) return false;
    const SDL_Vertex* const q[4] = {&v[idx[0]], &v[idx[1]], &v[idx[2]], &v[idx[5]]};
    SDL_Color mean;
    if (!NearlyFlat(q, 4, mean)) return false;
    const SDL_FPoint corners[4] = {q[0]->position, q[1]->position, q[2]->position, q[3]->position};
    // Convex: every turn the same way, none straight (a straight one would
    // make the shared diagonal an outer edge).
    float sign = 0;
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint &a = corners[i], &b = corners[(i + 1) % 4], &c = corners[(i + 2) % 4];
        const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (!(std::fabs(cross) > 1e-4f)) return false;
        if (sign == 0) sign = cross;
        else if ((cross > 0) != (sign > 0)) return false;
    }
    FillFlat(t, corners, 4, mean, mode);
    return true;
}

}  // namespace

void SoftwareRaster::FillTriangles(const RasterTarget& t, const SDL_Vertex* v, const int* idx, int count,
                                   SDL_BlendMode blend) {
    if (t.empty()) return;
    for (int i = 0; i + 2 < count; i += 3) {
        if (i + 5 < count && FillPair(t, v, idx + i, blend)) {
            i += 3;
            continue;
        }
        FillOne(t, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], blend);
    }
}

void SoftwareRaster::FillRect(const RasterTarget& t, const SDL_Rect& rect, SDL_Color color, SDL_BlendMode blend) {
    RasterTarget c = t;
    c.Clip(rect);
    if (c.empty()) return;
    const FlatSpan fill(color, blend);
    if (fill.nothing()) return;
    for (int y = c.clip.y; y < c.clip.y + c.clip.h; ++y) fill(c.Row(y), c.clip.x, c.clip.x + c.clip.w - 1);
}

}  // namespace engine
