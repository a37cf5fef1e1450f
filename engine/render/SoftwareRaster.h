#pragma once
// Fills untextured triangles with blended vertex colours, and rectangles,
// straight into 32-bit ARGB pixels. The offscreen target uses it in place of
// SDL's software filler, which is several times slower for the many small
// triangles of lines, meshes and particles.

#include <SDL.h>

#include "engine/render/DepthBuffer.h"
#include "engine/render/DepthVertex.h"
#include "engine/render/RasterTarget.h"

namespace engine {

class SoftwareRaster {
public:
    // Indexed triangles, either winding; pixels outside the target's clip
    // are left alone. Blend modes NONE, BLEND and ADD; colours are not
    // premultiplied. Triangles that share an edge draw its pixels once.
    static void FillTriangles(const RasterTarget& target, const SDL_Vertex* vertices, const int* indices,
                              int indexCount, SDL_BlendMode blend);
    // The same, each pixel drawn only where its depth (interpolated across
    // the triangle) is no farther than the buffer's; opaque pixels (and all
    // of NONE) write their depth. Pixels are the same as FillTriangles'
    // wherever the test passes.
    static void FillDepthTriangles(const RasterTarget& target, const DepthBuffer& depth, const DepthVertex* vertices,
                                   const int* indices, int indexCount, SDL_BlendMode blend);
    // One colour over the rectangle, within the clip. NONE replaces the
    // pixels (alpha too), BLEND and ADD mix as above.
    static void FillRect(const RasterTarget& target, const SDL_Rect& rect, SDL_Color color, SDL_BlendMode blend);
};

}  // namespace engine
