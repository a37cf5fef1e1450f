#pragma once
// Fills untextured triangles with blended vertex colours straight into a
// 32-bit ARGB surface. The offscreen target uses it in place of SDL's
// software triangle filler, which is several times slower for the many
// small triangles of lines, meshes and particles.

#include <SDL.h>

namespace engine {

class SoftwareRaster {
public:
    // Indexed triangles; pixels outside `clip` are left alone. Blend modes
    // NONE, BLEND and ADD; colours are not premultiplied.
    static void FillTriangles(SDL_Surface* target, const SDL_Rect& clip, const SDL_Vertex* vertices, const int* indices,
                              int indexCount, SDL_BlendMode blend);
};

}  // namespace engine
