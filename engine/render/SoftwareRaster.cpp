#include "engine/render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

struct Edge {
    // w(x, y) = a x + b y + c, >= 0 inside.
    float a, b, c;
};

Edge MakeEdge(const SDL_FPoint& p, const SDL_FPoint& q) { return {p.y - q.y, q.x - p.x, p.x * q.y - p.y * q.x}; }

inline Uint32 Mix(Uint32 dst, int r, int g, int b, int a, SDL_BlendMode mode) {
    const int dr = static_cast<int>((dst >> 16) & 0xFF), dg = static_cast<int>((dst >> 8) & 0xFF),
              db = static_cast<int>(dst & 0xFF), da = static_cast<int>(dst >> 24);
    int orr, og, ob, oa;
    if (mode == SDL_BLENDMODE_NONE) {
        orr = r, og = g, ob = b, oa = a;
    } else if (mode == SDL_BLENDMODE_ADD) {
        orr = std::min(255, dr + (r * a + 127) / 255);
        og = std::min(255, dg + (g * a + 127) / 255);
        ob = std::min(255, db + (b * a + 127) / 255);
        oa = da;
    } else {
        orr = dr + ((r - dr) * a + 127) / 255;
        og = dg + ((g - dg) * a + 127) / 255;
        ob = db + ((b - db) * a + 127) / 255;
        oa = a + (da * (255 - a) + 127) / 255;
    }
    return (static_cast<Uint32>(oa) << 24) | (static_cast<Uint32>(orr) << 16) | (static_cast<Uint32>(og) << 8) |
           static_cast<Uint32>(ob);
}

// Without SSE4.1 std::floor and std::ceil are calls; rows need many of them.
inline int FloorToInt(float v) {
    const float c = std::clamp(v, -1e6f, 1e6f);
    const int i = static_cast<int>(c);
    return i - (c < static_cast<float>(i));
}
inline int CeilToInt(float v) {
    const float c = std::clamp(v, -1e6f, 1e6f);
    const int i = static_cast<int>(c);
    return i + (c > static_cast<float>(i));
}

void FillOne(SDL_Surface* s, const SDL_Rect& clip, const SDL_Vertex& v0, SDL_Vertex v1, SDL_Vertex v2, SDL_BlendMode mode) {
    float area = (v1.position.x - v0.position.x) * (v2.position.y - v0.position.y) -
                 (v1.position.y - v0.position.y) * (v2.position.x - v0.position.x);
    if (std::fabs(area) < 1e-6f) return;
    if (area < 0) {
        std::swap(v1, v2);
        area = -area;
    }
    const int xMin = std::max(clip.x, static_cast<int>(std::floor(std::min({v0.position.x, v1.position.x, v2.position.x}))));
    const int xMax = std::min(clip.x + clip.w - 1,
                              static_cast<int>(std::ceil(std::max({v0.position.x, v1.position.x, v2.position.x}))));
    const int yMin = std::max(clip.y, static_cast<int>(std::floor(std::min({v0.position.y, v1.position.y, v2.position.y}))));
    const int yMax = std::min(clip.y + clip.h - 1,
                              static_cast<int>(std::ceil(std::max({v0.position.y, v1.position.y, v2.position.y}))));
    if (xMin > xMax || yMin > yMax) return;
    // Edge i is opposite vertex i; its value over the area is vertex i's weight.
    const Edge e[3] = {MakeEdge(v1.position, v2.position), MakeEdge(v2.position, v0.position),
                       MakeEdge(v0.position, v1.position)};
    const float inv = 1.0f / area;
    const SDL_Color c[3] = {v0.color, v1.color, v2.color};
    // Colour is linear over the triangle: its value at a point and its step
    // along x.
    float stepX[4], stepY[4], base[4];
    for (int ch = 0; ch < 4; ++ch) {
        auto get = [&](int i) {
            const SDL_Color& k = c[i];
            return static_cast<float>(ch == 0 ? k.r : ch == 1 ? k.g : ch == 2 ? k.b : k.a);
        };
        stepX[ch] = (e[0].a * get(0) + e[1].a * get(1) + e[2].a * get(2)) * inv;
        stepY[ch] = (e[0].b * get(0) + e[1].b * get(1) + e[2].b * get(2)) * inv;
        base[ch] = (e[0].c * get(0) + e[1].c * get(1) + e[2].c * get(2)) * inv;  // at (0, 0)
    }
    auto* pixels = static_cast<Uint8*>(s->pixels);
    float invA[3];
    for (int i = 0; i < 3; ++i) invA[i] = e[i].a != 0 ? 1.0f / e[i].a : 0.0f;
    const bool opaqueWrite = mode != SDL_BLENDMODE_ADD;
    // 16.16 fixed point steps along a row.
    const int32_t dr = static_cast<int32_t>(stepX[0] * 65536.0f), dg = static_cast<int32_t>(stepX[1] * 65536.0f),
                  db = static_cast<int32_t>(stepX[2] * 65536.0f), da = static_cast<int32_t>(stepX[3] * 65536.0f);
    auto clamp8 = [](int32_t v) { return v < 0 ? 0 : (v > (255 << 16) ? 255 : v >> 16); };
    for (int y = yMin; y <= yMax; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // Pixel centres x + 0.5 inside all three edges.
        int xl = xMin, xr = xMax;
        bool empty = false;
        for (int i = 0; i < 3; ++i) {
            const float k = e[i].b * py + e[i].c;
            if (e[i].a > 0) xl = std::max(xl, CeilToInt(-k * invA[i] - 0.5f));
            else if (e[i].a < 0) xr = std::min(xr, FloorToInt(-k * invA[i] - 0.5f));
            else if (k < 0) empty = true;
        }
        if (empty || xl > xr) continue;
        const float fx = static_cast<float>(xl) + 0.5f;
        int32_t r = static_cast<int32_t>((base[0] + stepX[0] * fx + stepY[0] * py) * 65536.0f + 32768.0f);
        int32_t g = static_cast<int32_t>((base[1] + stepX[1] * fx + stepY[1] * py) * 65536.0f + 32768.0f);
        int32_t b = static_cast<int32_t>((base[2] + stepX[2] * fx + stepY[2] * py) * 65536.0f + 32768.0f);
        int32_t a = static_cast<int32_t>((base[3] + stepX[3] * fx + stepY[3] * py) * 65536.0f + 32768.0f);
        auto* row = reinterpret_cast<Uint32*>(pixels + static_cast<size_t>(y) * s->pitch);
        for (int x = xl; x <= xr; ++x, r += dr, g += dg, b += db, a += da) {
            const int ai = clamp8(a);
            if (ai >= 255 && opaqueWrite) {
                row[x] = 0xFF000000u | (static_cast<Uint32>(clamp8(r)) << 16) | (static_cast<Uint32>(clamp8(g)) << 8) |
                         static_cast<Uint32>(clamp8(b));
            } else if (ai > 0 || mode == SDL_BLENDMODE_NONE) {
                row[x] = Mix(row[x], clamp8(r), clamp8(g), clamp8(b), ai, mode);
            }
        }
    }
}

}  // namespace

void SoftwareRaster::FillTriangles(SDL_Surface* target, const SDL_Rect& clip, const SDL_Vertex* v, const int* idx,
                                   int count, SDL_BlendMode blend) {
    if (!target || target->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    SDL_Rect bounds{0, 0, target->w, target->h}, c;
    if (!SDL_IntersectRect(&clip, &bounds, &c)) return;
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    for (int i = 0; i + 2 < count; i += 3) FillOne(target, c, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], blend);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

}  // namespace engine
