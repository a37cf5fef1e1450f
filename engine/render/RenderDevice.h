#pragma once
// Draws on one SDL_Renderer (a window's, or the software renderer of an
// offscreen surface): textures made from sprites and text, kept while they
// are used, and batched triangles. Coordinates are target pixels with y down,
// as SDL has them; the scene renderer converts from screen space.
//
// On an offscreen surface the device draws most things itself (see
// SoftwareRaster, TexturedRaster, SoftwareFrame): SDL's software renderer
// turns sprites and fills triangles many times slower. Each texture then has
// a software image beside it; scaled or mirrored upright quads draw from
// resized copies kept while they are used, so every upright sprite is a 1:1
// copy, and a turned quad that keeps its shape from one frame to the next
// is copied from the pixels it drew. Draw calls are recorded and land on
// the surface at Flush or EndFrame.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/SoftwareImage.h"
#include "engine/render/TextCache.h"

namespace engine {

class SoftwareFrame;
class Sprite;
struct AffineMap;

class RenderDevice {
public:
    // `surface`: the software renderer's target, drawn on directly when it
    // is 32-bit ARGB; null for a window.
    explicit RenderDevice(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);  // not owned
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Reads the output size again (after a resize).
    void RefreshSize();

    SDL_Texture* TextureFor(const Sprite& sprite);
    // A texture of the surface's pixels (the surface stays the caller's),
    // blending by `blend`; null, with the SDL error logged, on failure.
    // Textures made here go back through DestroyTexture.
    SDL_Texture* MakeTexture(SDL_Surface* surface, SDL_BlendMode blend);
    void DestroyTexture(SDL_Texture* texture);
    // A white disc fading to transparent at its rim, for additive glows.
    SDL_Texture* GlowTexture();
    TextCache& text() { return *text_; }

    // Queued triangles; consecutive calls with the same texture and blend
    // mode go to SDL in one call.
    void AddTriangles(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int vertexCount,
                      const int* indices, int indexCount);
    // Two triangles: corners in order around the quad.
    void AddQuad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex quad[4]);
    // A textured quad of one colour whose corners (bottom-left, bottom-right,
    // top-right, top-left of the image, with their uv) form a rectangle goes
    // to SDL as a (rotated, mirrored) copy: SDL's blitters are many times
    // faster than its triangle filler in software. Other quads become
    // triangles. Offscreen, upright quads over the whole texture are 1:1
    // copies (of a resized copy when scaled or mirrored) and turned or
    // sheared ones are sampled bilinearly with smoothed edges.
    void DrawTexturedQuad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex quad[4]);
    void FillRect(const SDL_FRect& rect, const Color& color);
    // Replaces the pixels of `rect` (null: the whole target), whatever the
    // clip, with an opaque colour.
    void Clear(const SDL_Rect* rect, SDL_Color color);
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
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };

    struct ResizedImage {
        std::unique_ptr<SoftwareImage> image;
        uint64_t lastUsed = 0;
    };
    using ResizedKey = std::tuple<SDL_Texture*, int, int, bool, bool>;  // texture, width, height, flips
    // A turned quad's pixels, kept while its sprite stands still.
    struct TurnedImage {
        std::unique_ptr<SoftwareImage> image;  // made when the quad is seen a second frame in a row
        uint64_t lastUsed = 0;
    };
    // Texture, the source image's size, and the quad relative to whole
    // pixels: corners and image offset in 1/256 pixel, the map's steps bit
    // for bit.
    using TurnedKey = std::tuple<SDL_Texture*, int, int, std::array<int32_t, 14>>;

    SDL_Rect ClipRect() const;
    // Queued triangles to the recorded frame, or to SDL.
    void FlushBatch();
    // What the software frame has recorded, drawn.
    void RunSoftware();
    const SoftwareImage* ImageOf(SDL_Texture* texture) const;
    // Null when the copy would be too large to keep.
    const SoftwareImage* Resized(SDL_Texture* texture, const SoftwareImage& image, int width, int height, bool flipX,
                                 bool flipY);
    // A turned quad: from its kept pixels when it stood still last frame.
    void DrawTurned(const SDL_Rect& clip, SDL_Texture* texture, const SoftwareImage& image, const SDL_FPoint corners[4],
                    const AffineMap& map, SDL_Color color, SDL_BlendMode blend);
    // False when the quad is not a one-colour parallelogram over the whole
    // texture, or the blend mode is not one the software fillers know.
    bool DrawQuadInSoftware(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex quad[4]);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    bool software_ = false;
    std::unique_ptr<SoftwareFrame> recorded_;  // offscreen: the frame's draw calls
    std::unordered_map<SDL_Texture*, std::unique_ptr<SoftwareImage>> images_;
    std::map<ResizedKey, ResizedImage> resized_;
    std::map<TurnedKey, TurnedImage> turned_;
    size_t turnedBytes_ = 0;
    SDL_Rect clip_{0, 0, 0, 0};
    bool clipped_ = false;
    int width_ = 0, height_ = 0;
    std::map<uint64_t, SpriteTexture> sprites_;
    SDL_Texture* glow_ = nullptr;
    std::unique_ptr<TextCache> text_;
    uint64_t frame_ = 0;
    uint64_t trianglesDrawn_ = 0;

    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
};

}  // namespace engine
