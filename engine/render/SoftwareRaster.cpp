#include "engine/render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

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
          premultiplied(PixelBlend::Premultiply(c.r, c.g, c.b, c.a)),
          mode(m) {}

    bool nothing() const { return mode != SDL_BLENDMODE_NONE && (premultiplied >> 24) == 0; }
    // Writes the colour as it is, without reading the pixels.
    bool replaces() const {
        return mode == SDL_BLENDMODE_NONE || (mode == SDL_BLENDMODE_BLEND && (straight >> 24) == 255);
    }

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

template <class V>
bool NearlyFlat(const V* const* v, int n, SDL_Color& mean) {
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

// A value linear over a triangle: at (0, 0) and its steps along x and y.
struct Plane {
    float base = 0, dx = 0, dy = 0;

    // From its values k at the corners p, by the barycentric weights.
    Plane(const SDL_FPoint* p, const float* k) {
        const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
        const float inv = 1.0f / area;
        // Weight of corner i: edge opposite it, (a x + b y + c) / area.
        const float ea[3] = {p[1].y - p[2].y, p[2].y - p[0].y, p[0].y - p[1].y};
        const float eb[3] = {p[2].x - p[1].x, p[0].x - p[2].x, p[1].x - p[0].x};
        const float ec[3] = {p[1].x * p[2].y - p[1].y * p[2].x, p[2].x * p[0].y - p[2].y * p[0].x,
                             p[0].x * p[1].y - p[0].y * p[1].x};
        dx = (ea[0] * k[0] + ea[1] * k[1] + ea[2] * k[2]) * inv;
        dy = (eb[0] * k[0] + eb[1] * k[1] + eb[2] * k[2]) * inv;
        base = (ec[0] * k[0] + ec[1] * k[1] + ec[2] * k[2]) * inv;
    }
    float At(float x, float y) const { return base + dx * x + dy * y; }
};

// Depth across a triangle, measured from its first corner: a triangle of
// one depth gets exactly that depth at every pixel, so coplanar geometry
// (a flat line's strip and its round joins) ties instead of speckling.
struct DepthPlane {
    float x0 = 0, y0 = 0, d0 = 0, dx = 0, dy = 0;

    DepthPlane(const SDL_FPoint* p, const float* d) : x0(p[0].x), y0(p[0].y), d0(d[0]) {
        const float ax = p[1].x - p[0].x, ay = p[1].y - p[0].y, bx = p[2].x - p[0].x, by = p[2].y - p[0].y;
        const float area = ax * by - ay * bx;
        const float da = d[1] - d[0], db = d[2] - d[0];
        dx = (da * by - db * ay) / area;
        dy = (db * ax - da * bx) / area;
    }
    float At(float x, float y) const { return d0 + dx * (x - x0) + dy * (y - y0); }
};

// The depth test of 3D triangles: the buffer, and the depth across what is
// filled. A strip's quad a b c d is two triangles, each with its own plane;
// the side of the shared diagonal a c picks one.
struct DepthTest {
    DepthBuffer buffer;
    DepthPlane first, second;
    float ea = 0, eb = 0, ec = 0;  // >= 0 on the first triangle's side
    bool split = false;

    DepthTest(const DepthBuffer& b, const SDL_FPoint* p, const float* depth)
        : buffer(b), first(p, depth), second(first) {}
    // The quad p[0..3] with depths d[0..3].
    static DepthTest Quad(const DepthBuffer& b, const SDL_FPoint* p, const float* d) {
        DepthTest test(b, p, d);
        const SDL_FPoint other[3] = {p[0], p[2], p[3]};
        const float otherDepth[3] = {d[0], d[2], d[3]};
        test.second = DepthPlane(other, otherDepth);
        const float ax = p[2].x - p[0].x, ay = p[2].y - p[0].y;
        const float sign = ax * (p[1].y - p[0].y) - ay * (p[1].x - p[0].x) < 0 ? -1.0f : 1.0f;
        test.ea = -ay * sign;
        test.eb = ax * sign;
        test.ec = (ay * p[0].x - ax * p[0].y) * sign;
        test.split = true;
        return test;
    }
    float At(float x, float y) const { return split && ea * x + eb * y + ec < 0 ? second.At(x, y) : first.At(x, y); }
    // Whether a pixel at depth z shows over what is kept: nearer, or as
    // near within rounding (the later one wins ties, as in 2D). NaN never.
    static bool Nearer(float z, float kept) { return z <= kept + std::fabs(kept) * 1e-6f; }
};

#if defined(__SSE2__)
// Opaque pixels [x0, x1] of a row, four at a time, where they pass the depth
// test (DepthTest::Nearer, lane by lane): the colour and their depth
// written. Returns the first pixel left for one-by-one drawing.
int DepthSpan4(uint32_t* row, float* kept, int x0, int x1, float py, const DepthTest& depth, uint32_t colour) {
    int x = x0;
    if (x1 - x0 < 3) return x;
    const float px = static_cast<float>(x0) + 0.5f;
    const __m128 lane = _mm_setr_ps(0, 1, 2, 3);
    const float ea = depth.split ? depth.ea : 0.0f;
    const float side = depth.split ? depth.ea * px + depth.eb * py + depth.ec : 0.0f;
    __m128 za = _mm_add_ps(_mm_set1_ps(depth.first.At(px, py)), _mm_mul_ps(lane, _mm_set1_ps(depth.first.dx)));
    __m128 zb = _mm_add_ps(_mm_set1_ps(depth.second.At(px, py)), _mm_mul_ps(lane, _mm_set1_ps(depth.second.dx)));
    __m128 vs = _mm_add_ps(_mm_set1_ps(side), _mm_mul_ps(lane, _mm_set1_ps(ea)));
    const __m128 stepA = _mm_set1_ps(4 * depth.first.dx), stepB = _mm_set1_ps(4 * depth.second.dx);
    const __m128 stepS = _mm_set1_ps(4 * ea), zero = _mm_setzero_ps(), tolerance = _mm_set1_ps(1e-6f);
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const __m128i fill = _mm_set1_epi32(static_cast<int>(colour));
    for (; x + 3 <= x1; x += 4, za = _mm_add_ps(za, stepA), zb = _mm_add_ps(zb, stepB), vs = _mm_add_ps(vs, stepS)) {
        const __m128 useB = _mm_cmplt_ps(vs, zero);
        const __m128 z = _mm_or_ps(_mm_and_ps(useB, zb), _mm_andnot_ps(useB, za));
        const __m128 k = _mm_loadu_ps(kept + x);
        const __m128 pass = _mm_cmple_ps(z, _mm_add_ps(k, _mm_mul_ps(_mm_and_ps(k, magnitude), tolerance)));
        const int mask = _mm_movemask_ps(pass);
        if (mask == 0) continue;
        auto* dst = reinterpret_cast<__m128i*>(row + x);
        if (mask == 15) {
            _mm_storeu_si128(dst, fill);
            _mm_storeu_ps(kept + x, z);
            continue;
        }
        const __m128i p = _mm_castps_si128(pass);
        _mm_storeu_si128(dst, _mm_or_si128(_mm_and_si128(p, fill), _mm_andnot_si128(p, _mm_loadu_si128(dst))));
        _mm_storeu_ps(kept + x, _mm_or_ps(_mm_and_ps(pass, z), _mm_andnot_ps(pass, k)));
    }
    return x;
}
#endif

void FillFlat(const RasterTarget& t, const SDL_FPoint* corners, int n, SDL_Color color, SDL_BlendMode mode,
              const DepthTest* depth = nullptr) {
    const FlatSpan fill(color, mode);
    if (fill.nothing()) return;
    const ConvexSpans spans(corners, n, t.clip);
    if (depth) {
        // Only opaque pixels hide what comes later behind them. Along a row
        // both planes and the diagonal's side step by constants.
        const bool writes = fill.replaces();
        const uint32_t opaque = fill.straight;
        const DepthPlane& a = depth->first;
        const DepthPlane& b = depth->second;
        const float ea = depth->split ? depth->ea : 0.0f;
        spans.ForEachRow([&](int y, int xl, int xr) {
            uint32_t* row = t.Row(y);
            float* kept = depth->buffer.Row(y);
            const float py = static_cast<float>(y) + 0.5f;
            int x = xl;
#if defined(__SSE2__)
            if (writes) x = DepthSpan4(row, kept, xl, xr, py, *depth, opaque);
#endif
            const float px = static_cast<float>(x) + 0.5f;
            float za = a.At(px, py), zb = b.At(px, py);
            float side = depth->split ? depth->ea * px + depth->eb * py + depth->ec : 0.0f;
            for (; x <= xr; ++x, za += a.dx, zb += b.dx, side += ea) {
                const float z = side < 0 ? zb : za;
                if (!DepthTest::Nearer(z, kept[x])) continue;
                if (writes) {
                    row[x] = opaque;
                    kept[x] = z;
                } else {
                    fill(row, x, x);
                }
            }
        });
        return;
    }
    if (fill.replaces()) {
        // Most of a strip: no blending to choose row by row.
        const uint32_t v = fill.straight;
        spans.ForEachRow([&](int y, int xl, int xr) { FillPixels(t.Row(y) + xl, xr - xl + 1, v); });
        return;
    }
    spans.ForEachRow([&](int y, int xl, int xr) { fill(t.Row(y), xl, xr); });
}

float DepthOf(const SDL_Vertex&) { return 0; }
float DepthOf(const DepthVertex& v) { return v.depth; }

// One triangle, depth-tested when `buffer` is given.
template <class V>
void FillOne(const RasterTarget& t, const V& v0, const V& v1, const V& v2, SDL_BlendMode mode,
             const DepthBuffer* buffer) {
    const SDL_FPoint corners[3] = {v0.position, v1.position, v2.position};
    const V* const vs[3] = {&v0, &v1, &v2};
    std::optional<DepthTest> depth;
    if (buffer) {
        const float d[3] = {DepthOf(v0), DepthOf(v1), DepthOf(v2)};
        depth.emplace(*buffer, corners, d);
    }
    SDL_Color mean;
    if (NearlyFlat(vs, 3, mean)) {
        FillFlat(t, corners, 3, mean, mode, depth ? &*depth : nullptr);
        return;
    }
    const ConvexSpans spans(corners, 3, t.clip);
    if (spans.empty()) return;

    // Colour is linear over the triangle: its value at (0, 0) and its steps
    // along x and y.
    const SDL_Color c[3] = {v0.color, v1.color, v2.color};
    float stepX[4], stepY[4], base[4];
    for (int ch = 0; ch < 4; ++ch) {
        float k[3];
        for (int i = 0; i < 3; ++i) k[i] = ch == 0 ? c[i].r : ch == 1 ? c[i].g : ch == 2 ? c[i].b : c[i].a;
        const Plane plane(corners, k);
        stepX[ch] = plane.dx;
        stepY[ch] = plane.dy;
        base[ch] = plane.base;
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
        float* kept = depth ? depth->buffer.Row(y) : nullptr;
        for (int x = xl; x <= xr; ++x) {
            const int a = clamp8(k[3]);
            float z = 0;
            if (kept) z = depth->At(static_cast<float>(x) + 0.5f, py);
            if (!kept || DepthTest::Nearer(z, kept[x])) {
                if (a >= 255 && opaqueWrite) {
                    row[x] = 0xFF000000u | (static_cast<uint32_t>(clamp8(k[0])) << 16) |
                             (static_cast<uint32_t>(clamp8(k[1])) << 8) | static_cast<uint32_t>(clamp8(k[2]));
                    if (kept) kept[x] = z;
                } else if (a > 0 || mode == SDL_BLENDMODE_NONE) {
                    row[x] = Mix(row[x], clamp8(k[0]), clamp8(k[1]), clamp8(k[2]), a, mode);
                    if (kept && mode == SDL_BLENDMODE_NONE) kept[x] = z;
                }
            }
            for (int ch = 0; ch < 4; ++ch) k[ch] += d[ch];
        }
    });
}

// Triangles (a, b, c) and (a, c, d), as strips and quads are cut, make the
// quad a b c d; when it is convex and of one colour it is filled whole,
// half the rows of two triangles.
template <class V>
bool FillPair(const RasterTarget& t, const V* v, const int* idx, SDL_BlendMode mode, const DepthBuffer* buffer) {
    if (idx[3] != idx[0] || idx[4] != idx[2] || mode == SDL_BLENDMODE_NONE) return false;
    const V* const q[4] = {&v[idx[0]], &v[idx[1]], &v[idx[2]], &v[idx[5]]};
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
    if (buffer) {
        const float d[4] = {DepthOf(*q[0]), DepthOf(*q[1]), DepthOf(*q[2]), DepthOf(*q[3])};
        const DepthTest depth = DepthTest::Quad(*buffer, corners, d);
        FillFlat(t, corners, 4, mean, mode, &depth);
        return true;
    }
    FillFlat(t, corners, 4, mean, mode);
    return true;
}

template <class V>
void FillAll(const RasterTarget& t, const V* v, const int* idx, int count, SDL_BlendMode blend,
             const DepthBuffer* depth) {
    if (t.empty()) return;
    for (int i = 0; i + 2 < count; i += 3) {
        if (i + 5 < count && FillPair(t, v, idx + i, blend, depth)) {
            i += 3;
            continue;
        }
        FillOne(t, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], blend, depth);
    }
}

}  // namespace

void SoftwareRaster::FillTriangles(const RasterTarget& t, const SDL_Vertex* v, const int* idx, int count,
                                   SDL_BlendMode blend) {
    FillAll(t, v, idx, count, blend, nullptr);
}

void SoftwareRaster::FillDepthTriangles(const RasterTarget& t, const DepthBuffer& depth, const DepthVertex* v,
                                        const int* idx, int count, SDL_BlendMode blend) {
    FillAll(t, v, idx, count, blend, &depth);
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
