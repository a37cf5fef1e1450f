#include "engine/render/TexturedRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/render/ConvexSpans.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// What a texel does to the pixel under it. An opaque texel over a pixel
// needs no read of it: the target is far larger than the caches.
struct OverOp {
    LD_RASTER_INLINE void operator()(uint32_t src, uint32_t* dst) const {
        if (src >= 0xFF000000u) *dst = src;
        else *dst = PixelBlend::Over(src, *dst);
    }
};
struct AddOp {
    LD_RASTER_INLINE void operator()(uint32_t src, uint32_t* dst) const { *dst = PixelBlend::Add(src, *dst); }
};
struct NoTint {
    LD_RASTER_INLINE uint32_t operator()(uint32_t px) const { return px; }
};
// Colour and alpha scaled alike: two channels per multiply.
struct EvenTint {
    uint32_t f;
    LD_RASTER_INLINE uint32_t operator()(uint32_t px) const { return PixelBlend::Scale256(px, f); }
};
struct FullTint {
    Tint tint;
    LD_RASTER_INLINE uint32_t operator()(uint32_t px) const { return tint.Apply(px); }
};

// Calls fn(op, tint) with the cheapest pair that does what blend and tint ask.
template <class Fn>
void WithOps(const Tint& tint, SDL_BlendMode blend, Fn&& fn) {
    const bool even = tint.r == tint.a && tint.g == tint.a && tint.b == tint.a;
    if (blend == SDL_BLENDMODE_ADD) {
        if (tint.identity()) fn(AddOp{}, NoTint{});
        else fn(AddOp{}, FullTint{tint});
    } else if (tint.identity()) {
        fn(OverOp{}, NoTint{});
    } else if (even) {
        fn(OverOp{}, EvenTint{tint.a});
    } else {
        fn(OverOp{}, FullTint{tint});
    }
}

// Bilinear sampling at 16.16 fixed-point image coordinates measured from the
// centre of the top-left pixel, clamped to the image: edge pixels repeat.
struct Sampler {
    const uint32_t* pixels;  // Row(0) of the image
    const uint32_t* blocks;  // SoftwareImage::Blocks()
    ptrdiff_t stride;
    int32_t maxS, maxT;

    explicit Sampler(const SoftwareImage& img)
        : pixels(img.Row(0)),
          blocks(img.Blocks()),
          stride(img.stride()),
          maxS((img.width() - 1) * 65536),
          maxT((img.height() - 1) * 65536) {}

    LD_RASTER_INLINE uint32_t operator()(int32_t s, int32_t t) const {
        return Unclamped(std::clamp(s, 0, maxS), std::clamp(t, 0, maxT));
    }
    // For coordinates already inside [0, maxS] x [0, maxT]. At the limits
    // the weight of the row or column beyond is zero; the image's clear
    // border keeps the read in bounds.
    LD_RASTER_INLINE uint32_t Unclamped(int32_t s, int32_t t) const {
        const ptrdiff_t at = (t >> 16) * stride + (s >> 16);
        const uint32_t block = blocks[at];
        if (block != SoftwareImage::kMixed) return block;  // most of an image is flat
        return Mix(at, s, t);
    }
    // The four pixels at offset `at`, weighted by the fractions of s and t.
    LD_RASTER_INLINE uint32_t Mix(ptrdiff_t at, int32_t s, int32_t t) const {
        const uint32_t* p = pixels + at;
        const uint32_t fx = (static_cast<uint32_t>(s) >> 8) & 0xFF, fy = (static_cast<uint32_t>(t) >> 8) & 0xFF;
        return PixelBlend::Lerp(PixelBlend::Lerp(p[0], p[1], fx), PixelBlend::Lerp(p[stride], p[stride + 1], fx), fy);
    }
    // Whether a row of n + 1 samples from (s, t) in steps (ds, dt) stays inside.
    bool Inside(int32_t s, int32_t t, int32_t ds, int32_t dt, int n) const {
        const int64_t s1 = s + static_cast<int64_t>(ds) * n, t1 = t + static_cast<int64_t>(dt) * n;
        return std::min<int64_t>(s, s1) >= 0 && std::max<int64_t>(s, s1) <= maxS && std::min<int64_t>(t, t1) >= 0 &&
               std::max<int64_t>(t, t1) <= maxT;
    }
};

#if defined(__SSE2__)
// Eight 16-bit channels times f / 255, rounded, as PixelBlend::Scale255.
LD_RASTER_INLINE __m128i Scale255(__m128i c, __m128i f) {
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(c, f), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}
// Four premultiplied pixels over four others, exactly as PixelBlend::Over.
LD_RASTER_INLINE __m128i Over4(__m128i src, __m128i dst) {
    const __m128i zero = _mm_setzero_si128();
    __m128i keep = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(src, 24));
    keep = _mm_or_si128(keep, _mm_slli_epi32(keep, 16));
    const __m128i lo = Scale255(_mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi32(keep, keep));
    const __m128i hi = Scale255(_mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi32(keep, keep));
    return _mm_add_epi8(_mm_packus_epi16(lo, hi), src);
}
#endif

// n pixels from src to dst. Sprite rows are short runs, and memcpy's call
// and size checks cost more than moving them.
LD_RASTER_INLINE void CopyPixels(uint32_t* dst, const uint32_t* src, int n) {
#if defined(__SSE2__)
    if (n >= 4 && n <= 64) {
        int i = 0;
        for (; i + 4 <= n; i += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
        // The last four again, overlapping: no loop for the rest.
        if (i < n)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + n - 4),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + n - 4)));
        return;
    }
#endif
    std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(uint32_t));
}

// Pixels [x0, x1] of a row sampled from (s, t) on in steps (ds, dt), all
// inside the image.
template <class Op, class TintFn>
LD_RASTER_INLINE void SampleRow(const Sampler& sample, uint32_t* row, int x0, int x1, int32_t s, int32_t t, int32_t ds,
                                int32_t dt, Op op, TintFn tinted) {
    int x = x0;
#if defined(__SSE2__)
    // Plain sprites, four pixels a step: the four offsets from one
    // multiply-add of (column, row) pairs, the four 2 x 2 blocks compared at
    // once, opaque ones stored together; mixed blocks and partly clear
    // texels go one by one.
    if constexpr (std::is_same_v<Op, OverOp> && std::is_same_v<TintFn, NoTint>) {
        if (sample.stride < 32768 && sample.maxT < (32767 << 16) && x1 - x0 >= 3) {
            const __m128i columnAndRow =
                _mm_set1_epi32(static_cast<int>((static_cast<uint32_t>(sample.stride) << 16) | 1));
            const __m128i rowBits = _mm_set1_epi32(static_cast<int>(0xFFFF0000u)), mixed = _mm_set1_epi32(1);
            const __m128i opaque = _mm_set1_epi32(255), clear = _mm_setzero_si128();
            const __m128i stepS = _mm_set1_epi32(ds * 4), stepT = _mm_set1_epi32(dt * 4);
            __m128i vs = _mm_setr_epi32(s, s + ds, s + 2 * ds, s + 3 * ds),
                    vt = _mm_setr_epi32(t, t + dt, t + 2 * dt, t + 3 * dt);
            for (; x + 3 <= x1; x += 4, vs = _mm_add_epi32(vs, stepS), vt = _mm_add_epi32(vt, stepT)) {
                const __m128i at =
                    _mm_madd_epi16(_mm_or_si128(_mm_srli_epi32(vs, 16), _mm_and_si128(vt, rowBits)), columnAndRow);
                const int a0 = _mm_cvtsi128_si32(at), a1 = _mm_cvtsi128_si32(_mm_shuffle_epi32(at, 1)),
                          a2 = _mm_cvtsi128_si32(_mm_shuffle_epi32(at, 2)),
                          a3 = _mm_cvtsi128_si32(_mm_shuffle_epi32(at, 3));
                const __m128i blocks =
                    _mm_unpacklo_epi64(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(sample.blocks[a0])),
                                                          _mm_cvtsi32_si128(static_cast<int>(sample.blocks[a1]))),
                                       _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(sample.blocks[a2])),
                                                          _mm_cvtsi32_si128(static_cast<int>(sample.blocks[a3]))));
                const int mixedLanes = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(blocks, mixed)));
                __m128i texels = blocks;
                if (mixedLanes != 0) {
                    alignas(16) uint32_t lane[4];
                    alignas(16) int32_t offset[4];
                    _mm_store_si128(reinterpret_cast<__m128i*>(lane), blocks);
                    _mm_store_si128(reinterpret_cast<__m128i*>(offset), at);
                    for (int m = mixedLanes; m != 0; m &= m - 1) {
                        const int i = __builtin_ctz(static_cast<unsigned>(m));
                        lane[i] = sample.Mix(offset[i], s + ds * (x - x0 + i), t + dt * (x - x0 + i));
                    }
                    texels = _mm_load_si128(reinterpret_cast<const __m128i*>(lane));
                }
                const int opaqueLanes =
                    _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_srli_epi32(texels, 24), opaque)));
                auto* dst = reinterpret_cast<__m128i*>(row + x);
                if (opaqueLanes == 15) {
                    _mm_storeu_si128(dst, texels);
                } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(texels, clear)) != 0xFFFF) {
                    _mm_storeu_si128(dst, Over4(texels, _mm_loadu_si128(dst)));
                }
            }
            s += ds * (x - x0);
            t += dt * (x - x0);
        }
    }
#endif
    for (; x <= x1; ++x, s += ds, t += dt) {
        const uint32_t texel = sample.Unclamped(s, t);
        if (texel != 0) op(tinted(texel), row + x);
    }
}

// 16.16 fixed point, rounded (std::lround is a call).
int32_t Fixed(float v) {
    const float f = std::clamp(v, -30000.0f, 30000.0f) * 65536.0f;
    return static_cast<int32_t>(f < 0 ? f - 0.5f : f + 0.5f);
}

// Signed distances in pixels to the edges of a convex polygon, positive inside.
struct EdgeDistances {
    float a[4], b[4], c[4];
    int count = 0;

    EdgeDistances(const SDL_FPoint* p, int n) {
        float area = 0;
        for (int i = 0; i < n; ++i) area += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
        const float sign = area < 0 ? -1.0f : 1.0f;
        for (int i = 0; i < n; ++i) {
            const SDL_FPoint& from = p[i];
            const SDL_FPoint& to = p[(i + 1) % n];
            const float dx = to.x - from.x, dy = to.y - from.y, len = std::sqrt(dx * dx + dy * dy);
            if (len < 1e-6f) continue;
            a[count] = -dy / len * sign;
            b[count] = dx / len * sign;
            c[count] = -(a[count] * from.x + b[count] * from.y);
            ++count;
        }
    }
    // Share of the pixel centred at (x, y) inside, over 256.
    uint32_t Coverage(float x, float y) const {
        float cover = 1.0f;
        for (int i = 0; i < count; ++i) cover *= std::clamp(a[i] * x + b[i] * y + c[i] + 0.5f, 0.0f, 1.0f);
        return static_cast<uint32_t>(cover * 256.0f + 0.5f);
    }
};

}  // namespace

void TexturedRaster::Blit(const RasterTarget& t, const SoftwareImage& img, int x, int y, const Tint& tint,
                          SDL_BlendMode blend) {
    if (t.empty() || !Supports(blend) || tint.a == 0) return;
    const int y0 = std::max(t.clip.y, y), y1 = std::min(t.clip.y + t.clip.h, y + img.height());
    const int c0 = std::max(t.clip.x, x) - x, c1 = std::min(t.clip.x + t.clip.w, x + img.width()) - x;
    if (y0 >= y1 || c0 >= c1) return;
    const bool plain = blend == SDL_BLENDMODE_BLEND && tint.identity();
    WithOps(tint, blend, [&](auto op, auto tinted) {
        for (int row = y0; row < y1; ++row) {
            const uint32_t* src = img.Row(row - y);
            uint32_t* dst = t.Row(row) + x;
            for (const SoftwareImage::Run& run : img.Runs(row - y)) {
                if (run.begin >= c1) break;
                const int b = std::max(run.begin, c0), e = std::min(run.end, c1);
                if (b >= e) continue;
                if (plain && run.opaque) {
                    CopyPixels(dst + b, src + b, e - b);
                    continue;
                }
                for (int i = b; i < e; ++i) op(tinted(src[i]), dst + i);
            }
        }
    });
}

void TexturedRaster::DrawQuad(const RasterTarget& t, const SoftwareImage& img, const SDL_FPoint corners[4],
                              const AffineMap& map, const Tint& tint, SDL_BlendMode blend) {
    if (t.empty() || !Supports(blend) || tint.a == 0) return;
    // Pixels up to half a pixel outside the edges get part of their colour;
    // those half a pixel inside all of it.
    const ConvexSpans outer(corners, 4, t.clip, 0.5f), inner(corners, 4, t.clip, -0.5f);
    if (outer.empty()) return;
    const EdgeDistances edges(corners, 4);
    const Sampler sample(img);
    const int32_t dS = Fixed(map.sx), dT = Fixed(map.tx);
    WithOps(tint, blend, [&](auto op, auto tinted) {
        outer.ForEachRow([&](int y, int ol, int orr) {
            int il = 0, ir = -1;
            if (!inner.empty() && y >= inner.top() && y <= inner.bottom()) inner.Row(y, il, ir);
            const float py = static_cast<float>(y) + 0.5f;
            uint32_t* row = t.Row(y);
            // Pixels [x0, x1], with coverage worked out when on the rim.
            auto span = [&](int x0, int x1, bool rim) {
                if (x0 > x1) return;
                const float px = static_cast<float>(x0) + 0.5f;
                int32_t s = Fixed(map.s0 + map.sx * px + map.sy * py - 0.5f);
                int32_t tt = Fixed(map.t0 + map.tx * px + map.ty * py - 0.5f);
                if (!rim && sample.Inside(s, tt, dS, dT, x1 - x0)) {
                    SampleRow(sample, row, x0, x1, s, tt, dS, dT, op, tinted);
                    return;
                }
                for (int x = x0; x <= x1; ++x, s += dS, tt += dT) {
                    uint32_t texel = sample(s, tt);
                    if (texel == 0) continue;
                    if (rim) {
                        const uint32_t cover = edges.Coverage(static_cast<float>(x) + 0.5f, py);
                        if (cover == 0) continue;
                        if (cover < 256) texel = PixelBlend::Scale256(texel, cover);
                    }
                    op(tinted(texel), row + x);
                }
            };
            if (il > ir || il > orr || ir < ol) {
                span(ol, orr, true);
            } else {
                span(ol, std::min(orr, il - 1), true);
                span(std::max(ol, il), std::min(orr, ir), false);
                span(std::max(ol, ir + 1), orr, true);
            }
        });
    });
}

void TexturedRaster::DrawTriangles(const RasterTarget& t, const SoftwareImage& img, const SDL_Vertex* v, const int* idx,
                                   int count, SDL_BlendMode blend) {
    if (t.empty() || !Supports(blend)) return;
    const Sampler sample(img);
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    for (int n = 0; n + 2 < count; n += 3) {
        const SDL_Vertex* tri[3] = {&v[idx[n]], &v[idx[n + 1]], &v[idx[n + 2]]};
        const SDL_FPoint corners[3] = {tri[0]->position, tri[1]->position, tri[2]->position};
        const ConvexSpans spans(corners, 3, t.clip);
        if (spans.empty()) continue;
        const SDL_FPoint &p0 = corners[0], &p1 = corners[1], &p2 = corners[2];
        const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
        const float inv = 1.0f / area;
        const float ea[3] = {p1.y - p2.y, p2.y - p0.y, p0.y - p1.y};
        const float eb[3] = {p2.x - p1.x, p0.x - p2.x, p1.x - p0.x};
        const float ec[3] = {p1.x * p2.y - p1.y * p2.x, p2.x * p0.y - p2.y * p0.x, p0.x * p1.y - p0.y * p1.x};
        // Six values linear over the triangle: s, t and the colour.
        float base[6], stepX[6], stepY[6];
        for (int q = 0; q < 6; ++q) {
            float k[3];
            for (int i = 0; i < 3; ++i) {
                const SDL_Vertex& vx = *tri[i];
                k[i] = q == 0   ? vx.tex_coord.x * w
                       : q == 1 ? vx.tex_coord.y * h
                       : q == 2 ? vx.color.r
                       : q == 3 ? vx.color.g
                       : q == 4 ? vx.color.b
                                : vx.color.a;
            }
            stepX[q] = (ea[0] * k[0] + ea[1] * k[1] + ea[2] * k[2]) * inv;
            stepY[q] = (eb[0] * k[0] + eb[1] * k[1] + eb[2] * k[2]) * inv;
            base[q] = (ec[0] * k[0] + ec[1] * k[1] + ec[2] * k[2]) * inv;
        }
        const bool flat = std::memcmp(&tri[0]->color, &tri[1]->color, sizeof(SDL_Color)) == 0 &&
                          std::memcmp(&tri[0]->color, &tri[2]->color, sizeof(SDL_Color)) == 0;
        const Tint flatTint = Tint::Of(tri[0]->color);
        spans.ForEachRow([&](int y, int xl, int xr) {
            const float py = static_cast<float>(y) + 0.5f;
            uint32_t* row = t.Row(y);
            for (int x = xl; x <= xr; ++x) {
                const float px = static_cast<float>(x) + 0.5f;
                auto at = [&](int q) { return base[q] + stepX[q] * px + stepY[q] * py; };
                const uint32_t texel = sample(Fixed(at(0) - 0.5f), Fixed(at(1) - 0.5f));
                if (texel == 0) continue;
                Tint tint = flatTint;
                if (!flat) {
                    auto byte = [](float c) { return static_cast<Uint8>(std::clamp(c + 0.5f, 0.0f, 255.0f)); };
                    tint = Tint::Of({byte(at(2)), byte(at(3)), byte(at(4)), byte(at(5))});
                }
                const uint32_t src = tint.Apply(texel);
                if (blend == SDL_BLENDMODE_ADD) AddOp{}(src, row + x);
                else OverOp{}(src, row + x);
            }
        });
    }
}

}  // namespace engine
