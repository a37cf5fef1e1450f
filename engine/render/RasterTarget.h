#pragma once
// Where the software fillers write: rows of 32-bit ARGB pixels (alpha in the
// top byte) and the rectangle they may touch. It borrows the pixels.

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace engine {

struct RasterTarget {
    uint32_t* pixels = nullptr;  // row firstRow; null: nothing can be drawn
    int stride = 0;              // pixels from one row to the next
    int width = 0, height = 0;
    SDL_Rect clip{0, 0, 0, 0};  // always inside width x height
    int firstRow = 0;           // a buffer may hold only some rows, from this one

    uint32_t* Row(int y) const { return pixels + static_cast<ptrdiff_t>(y - firstRow) * stride; }
    bool empty() const { return !pixels || clip.w <= 0 || clip.h <= 0; }

    // A 32-bit ARGB surface (any other format gives an empty target), clipped
    // to `clip` when given. The surface must stay locked while it is drawn on.
    static RasterTarget Of(SDL_Surface* surface, const SDL_Rect* clip = nullptr) {
        RasterTarget t;
        if (!surface || !surface->pixels || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return t;
        t.pixels = static_cast<uint32_t*>(surface->pixels);
        t.stride = surface->pitch / 4;
        t.width = surface->w;
        t.height = surface->h;
        t.clip = {0, 0, surface->w, surface->h};
        if (clip) t.Clip(*clip);
        return t;
    }

    // Narrows the writable rectangle to its overlap with `r`.
    void Clip(const SDL_Rect& r) {
        const int x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
        const int x1 = std::min(clip.x + clip.w, r.x + r.w), y1 = std::min(clip.y + clip.h, r.y + r.h);
        clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
};

}  // namespace engine
