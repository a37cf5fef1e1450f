#pragma once
// Draws software images (premultiplied, see SoftwareImage) into 32-bit ARGB
// pixels: 1:1 copies for upright sprites and text, bilinear sampling with
// smoothed edges for turned or sheared quads, and textured triangles with
// vertex colours. Blend modes BLEND and ADD, as SDL defines them.

#include <SDL.h>

#include "engine/render/PixelBlend.h"
#include "engine/render/RasterTarget.h"
#include "engine/render/SoftwareImage.h"

namespace engine {

// Image coordinates (pixels, (0, 0) the image's top-left corner) of a
// target point: s = s0 + sx x + sy y, t = t0 + tx x + ty y.
struct AffineMap {
    float s0 = 0, sx = 1, sy = 0;
    float t0 = 0, tx = 0, ty = 1;
};

class TexturedRaster {
public:
    static bool Supports(SDL_BlendMode blend) { return blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD; }

    // The image unscaled with its top-left pixel at (x, y).
    static void Blit(const RasterTarget& target, const SoftwareImage& image, int x, int y, const Tint& tint,
                     SDL_BlendMode blend);
    // The convex quad `corners` (a parallelogram in practice) filled with the
    // image through `map`, sampled bilinearly with the image's edge pixels
    // repeated outside it; the quad's edges are smoothed over one pixel.
    static void DrawQuad(const RasterTarget& target, const SoftwareImage& image, const SDL_FPoint corners[4],
                         const AffineMap& map, const Tint& tint, SDL_BlendMode blend);
    // Indexed triangles with uv in 0..1 over the image and vertex colours
    // as tints, sampled bilinearly.
    static void DrawTriangles(const RasterTarget& target, const SoftwareImage& image, const SDL_Vertex* vertices,
                              const int* indices, int indexCount, SDL_BlendMode blend);
};

}  // namespace engine
