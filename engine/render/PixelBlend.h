#pragma once
// Pixel arithmetic of the software fillers on 32-bit ARGB words: a source
// with premultiplied alpha laid over or added to what is there, tints, and
// bilinear mixing, two channels at a time in one integer.

#include <SDL.h>

#include <algorithm>
#include <cstdint>

// Per-pixel helpers must be inlined into the span loops; at -O2 GCC keeps
// some of them as calls, which costs more than the work they do.
#if defined(__GNUC__) || defined(__clang__)
#define LD_RASTER_INLINE inline __attribute__((always_inline))
#else
#define LD_RASTER_INLINE inline
#endif

namespace engine {

class PixelBlend {
public:
    static constexpr uint32_t kLow = 0x00FF00FFu;  // blue and red; shifted by 8: green and alpha

    // Each channel times f / 255, rounded, for f in 0..255.
    static LD_RASTER_INLINE uint32_t Scale255(uint32_t c, uint32_t f) {
        uint32_t rb = (c & kLow) * f + 0x00800080u;
        rb = ((rb + ((rb >> 8) & kLow)) >> 8) & kLow;
        uint32_t ag = ((c >> 8) & kLow) * f + 0x00800080u;
        ag = (ag + ((ag >> 8) & kLow)) & ~kLow;
        return rb | ag;
    }
    // Each channel times f / 256, for f in 0..256.
    static LD_RASTER_INLINE uint32_t Scale256(uint32_t c, uint32_t f) {
        const uint32_t rb = (((c & kLow) * f + 0x00800080u) >> 8) & kLow;
        const uint32_t ag = (((c >> 8) & kLow) * f + 0x00800080u) & ~kLow;
        return rb | ag;
    }
    // a + (b - a) * f / 256 per channel, f in 0..256.
    static LD_RASTER_INLINE uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
        const uint32_t g = 256 - f;
        const uint32_t rb = (((a & kLow) * g + (b & kLow) * f + 0x00800080u) >> 8) & kLow;
        const uint32_t ag = ((((a >> 8) & kLow) * g + ((b >> 8) & kLow) * f + 0x00800080u)) & ~kLow;
        return rb | ag;
    }

    // Premultiplied `src` over `dst`: what SDL_BLENDMODE_BLEND does with the
    // straight colour (alpha too: a + da (1 - a)).
    static LD_RASTER_INLINE uint32_t Over(uint32_t src, uint32_t dst) {
        return src >= 0xFF000000u ? src : src + Scale255(dst, 255 - (src >> 24));
    }
    // SDL_BLENDMODE_ADD: colour added and saturated, alpha kept.
    static LD_RASTER_INLINE uint32_t Add(uint32_t src, uint32_t dst) {
        const uint32_t r = std::min<uint32_t>(255, ((dst >> 16) & 0xFF) + ((src >> 16) & 0xFF));
        const uint32_t g = std::min<uint32_t>(255, ((dst >> 8) & 0xFF) + ((src >> 8) & 0xFF));
        const uint32_t b = std::min<uint32_t>(255, (dst & 0xFF) + (src & 0xFF));
        return (dst & 0xFF000000u) | (r << 16) | (g << 8) | b;
    }

    // Straight colour to premultiplied ARGB.
    static LD_RASTER_INLINE uint32_t Premultiply(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
        return (Scale255((r << 16) | (g << 8) | b, a) & 0x00FFFFFFu) | (a << 24);
    }
};

// A colour and alpha modulation (SDL's colour and alpha mod) applied to
// premultiplied texels: colour channels scale by colour x alpha, alpha by
// alpha, so no channel ever exceeds the alpha.
struct Tint {
    uint32_t r = 256, g = 256, b = 256, a = 256;  // factors over 256

    static Tint Of(SDL_Color c) {
        auto f = [&](uint32_t m) { return (m * c.a * 256 + 32512) / 65025; };
        return {f(c.r), f(c.g), f(c.b), (static_cast<uint32_t>(c.a) * 256 + 127) / 255};
    }
    bool identity() const { return r == 256 && g == 256 && b == 256 && a == 256; }
    // The same tint with every factor times `coverage` / 256.
    Tint Covering(uint32_t coverage) const {
        return {(r * coverage) >> 8, (g * coverage) >> 8, (b * coverage) >> 8, (a * coverage) >> 8};
    }
    LD_RASTER_INLINE uint32_t Apply(uint32_t px) const {
        const uint32_t pa = (((px >> 24) & 0xFF) * a + 128) >> 8, pr = (((px >> 16) & 0xFF) * r + 128) >> 8;
        const uint32_t pg = (((px >> 8) & 0xFF) * g + 128) >> 8, pb = ((px & 0xFF) * b + 128) >> 8;
        return (pa << 24) | (pr << 16) | (pg << 8) | pb;
    }
};

}  // namespace engine
