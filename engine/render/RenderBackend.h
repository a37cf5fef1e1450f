#pragma once
// Where a RenderDevice's draw calls land. SoftwareBackend draws every pixel
// itself into a frame in memory: headless screenshots, pixel tests and the
// game window all show that frame, so tests pin what a player sees.
// SdlBackend hands the calls to an SDL_Renderer (a GPU where there is one)
// and has no depth buffer: it sorts each call's 3D triangles far to near.
//
// Coordinates are target pixels with y down. The device batches triangles
// and keeps texture lifetimes; a back end draws what it is handed, in order,
// and owns what it keeps to draw faster. Calls may be recorded: the pixels
// are up to date after Flush.
//
// Two kinds of drawing share the target. 2D calls (triangles, quads, fills)
// draw in the order they come, over what is there. 3D triangles are also
// drawn in order but each pixel only where nothing nearer has been drawn
// in 3D since the last ClearDepth; opaque pixels of them hide later ones
// behind. 2D calls neither test nor change depth.

#include <SDL.h>

#include "engine/render/DepthVertex.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    // The target is now this size (a window was resized); a software frame
    // is made anew at that size.
    virtual void Resize(int width, int height) = 0;

    // A texture of the surface's pixels (the surface stays the caller's);
    // null, with the SDL error logged, on failure. Owned by the back end
    // until DestroyTexture.
    virtual Texture* MakeTexture(SDL_Surface* surface) = 0;
    virtual void DestroyTexture(Texture* texture) = 0;

    // Every call below draws inside this rectangle only.
    virtual void SetClip(const SDL_Rect& clip) = 0;
    // Indexed triangles, untextured when `texture` is null, uv 0..1 over the
    // texture, vertex colours as tints.
    virtual void Triangles(const Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int vertexCount,
                           const int* indices, int indexCount) = 0;
    // A textured quad, corners in order around it (bottom-left, bottom-right,
    // top-right, top-left of the image). False when this back end draws it
    // no better than as two triangles: the caller then queues those.
    virtual bool Quad(const Texture* texture, SDL_BlendMode blend, const SDL_Vertex quad[4]) = 0;
    virtual void FillRect(const SDL_FRect& rect, SDL_Color color) = 0;
    // Replaces the pixels of `rect`, whatever the clip, with an opaque colour.
    virtual void Clear(const SDL_Rect& rect, SDL_Color color) = 0;
    // Forgets the depth of 3D drawing in `rect`, whatever the clip.
    virtual void ClearDepth(const SDL_Rect& rect) = 0;
    // Depth-tested triangles with vertex colours (NONE, BLEND or ADD).
    virtual void DepthTriangles(const DepthVertex* vertices, int vertexCount, const int* indices, int indexCount,
                                SDL_BlendMode blend) = 0;

    // Draws what is recorded: the target's pixels are then up to date.
    virtual void Flush() = 0;
    // After the frame's last call: draws what is recorded and drops what was
    // kept and not used. Depth does not outlast it.
    virtual void EndFrame() = 0;
};

}  // namespace engine
