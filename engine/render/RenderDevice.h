#pragma once
// What renderers draw on: one RenderBackend (see there for the two), with
// the textures made from sprites and text kept while they are used, and
// triangles batched, so consecutive calls with the same texture and blend
// mode reach the back end as one. Coordinates are target pixels with y
// down, as SDL has them; the scene renderer converts from screen space.
//
// 2D calls draw in the order they come; 3D triangles (AddDepthTriangles)
// are depth-tested against each other since the last ClearDepth.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/DepthVertex.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextCache.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite;

class RenderDevice {
public:
    explicit RenderDevice(std::unique_ptr<RenderBackend> backend);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    RenderBackend& backend() const { return *backend_; }
    int width() const { return backend_->width(); }
    int height() const { return backend_->height(); }
    // The target is now width x height (after a window resize).
    void Resize(int width, int height);

    // The sprite's texture, made again when the sprite changes; null, with
    // an error in the log, when it cannot be made.
    Texture* TextureFor(const Sprite& sprite);
    // A texture of the surface's pixels (the surface stays the caller's);
    // null, with the SDL error logged, on failure. Textures made here go
    // back through DestroyTexture.
    Texture* MakeTexture(SDL_Surface* surface);
    void DestroyTexture(Texture* texture);
    // A white disc fading to transparent at its rim, for additive glows.
    Texture* GlowTexture();
    TextCache& text() { return *text_; }

    // Queued triangles; consecutive calls with the same texture and blend
    // mode go to the back end in one call.
    void AddTriangles(const Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int vertexCount,
                      const int* indices, int indexCount);
    // Two triangles: corners in order around the quad.
    void AddQuad(const Texture* texture, SDL_BlendMode blend, const SDL_Vertex quad[4]);
    // A textured quad (corners bottom-left, bottom-right, top-right, top-left
    // of the image, with their uv): copied or sampled as a whole where the
    // back end can (upright sprites as 1:1 copies), else two triangles.
    void DrawTexturedQuad(const Texture* texture, SDL_BlendMode blend, const SDL_Vertex quad[4]);
    void FillRect(const SDL_FRect& rect, const Color& color);
    // Replaces the pixels of `rect` (null: the whole target), whatever the
    // clip, with an opaque colour.
    void Clear(const SDL_Rect* rect, SDL_Color color);
    // 3D triangles: depth-tested against what was drawn in 3D since the last
    // ClearDepth, opaque pixels hiding what comes later behind them. Vertex
    // colours, blend NONE, BLEND or ADD. Drawn at once, after what is queued.
    void AddDepthTriangles(const DepthVertex* vertices, int vertexCount, const int* indices, int indexCount,
                           SDL_BlendMode blend);
    // Forgets 3D depth in `rect` (null: the whole target), whatever the clip.
    void ClearDepth(const SDL_Rect* rect);
    // Draws everything queued or recorded: the target's pixels are then up
    // to date. EndFrame does it too.
    void Flush();
    // Clipping to a camera viewport (null: the whole target).
    void SetClip(const SDL_Rect* rect);

    // Ends a frame: drops textures of sprites that are gone or unused.
    void EndFrame();
    uint64_t trianglesDrawn() const { return trianglesDrawn_; }

    static SDL_Color ToSdl(const Color& c);

private:
    struct SpriteTexture {
        std::shared_ptr<detail::Liveness> life;
        Texture* texture = nullptr;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };

    // Queued triangles to the back end.
    void FlushBatch();
    SDL_Rect Whole() const { return {0, 0, width(), height()}; }

    std::unique_ptr<RenderBackend> backend_;
    std::map<uint64_t, SpriteTexture> sprites_;
    Texture* glow_ = nullptr;
    std::unique_ptr<TextCache> text_;
    uint64_t frame_ = 0;
    uint64_t trianglesDrawn_ = 0;

    const Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
};

}  // namespace engine
