#pragma once
// Draws into a 32-bit ARGB frame in memory with the engine's own fillers
// (SoftwareRaster, TexturedRaster, recorded and run band by band by
// SoftwareFrame): no display and no video driver needed. Headless
// screenshots and pixel tests save this frame, and the window shows it, so
// both come from the same drawing code.
//
// Each texture is a premultiplied SoftwareImage. Scaled or mirrored upright
// quads draw from resized copies kept while they are used, so every upright
// sprite is a 1:1 copy, and a turned quad that keeps its shape from one
// frame to the next is copied from the pixels it drew. 3D triangles test and
// write a depth buffer of the frame's size, made on first use.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/RenderBackend.h"

namespace engine {

class SoftwareFrame;
class SoftwareImage;
struct AffineMap;

class SoftwareBackend final : public RenderBackend {
public:
    // A frame of width x height (at least 1 x 1), all clear.
    SoftwareBackend(int width, int height);
    ~SoftwareBackend() override;
    SoftwareBackend(const SoftwareBackend&) = delete;
    SoftwareBackend& operator=(const SoftwareBackend&) = delete;

    // False (with error() set) when the frame could not be made.
    bool ok() const { return frame_ != nullptr; }
    const std::string& error() const { return error_; }
    // The frame's pixels, up to date after Flush; null when !ok().
    SDL_Surface* frame() const { return frame_; }

    int width() const override { return width_; }
    int height() const override { return height_; }
    void Resize(int width, int height) override;
    Texture* MakeTexture(SDL_Surface* surface) override;
    void DestroyTexture(Texture* texture) override;
    void SetClip(const SDL_Rect& clip) override { clip_ = clip; }
    void Triangles(const Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int vertexCount,
                   const int* indices, int indexCount) override;
    bool Quad(const Texture* texture, SDL_BlendMode blend, const SDL_Vertex quad[4]) override;
    void FillRect(const SDL_FRect& rect, SDL_Color color) override;
    void Clear(const SDL_Rect& rect, SDL_Color color) override;
    void ClearDepth(const SDL_Rect& rect) override;
    void DepthTriangles(const DepthVertex* vertices, int vertexCount, const int* indices, int indexCount,
                        SDL_BlendMode blend) override;
    void Flush() override;
    void EndFrame() override;

private:
    struct Image;  // a Texture holding its SoftwareImage

    struct ResizedImage {
        std::unique_ptr<SoftwareImage> image;
        uint64_t lastUsed = 0;
    };
    using ResizedKey = std::tuple<const Texture*, int, int, bool, bool>;  // texture, width, height, flips
    // A turned quad's pixels, kept while its sprite stands still.
    struct TurnedImage {
        std::unique_ptr<SoftwareImage> image;  // made when the quad is seen a second frame in a row
        uint64_t lastUsed = 0;
    };
    // Texture, the source image's size, and the quad relative to whole
    // pixels: corners and image offset in 1/256 pixel, the map's steps bit
    // for bit.
    using TurnedKey = std::tuple<const Texture*, int, int, std::array<int32_t, 14>>;

    bool MakeFrame(int width, int height);
    static const SoftwareImage* ImageOf(const Texture* texture);
    // Null when the copy would be too large to keep.
    const SoftwareImage* Resized(const Texture* texture, const SoftwareImage& image, int width, int height, bool flipX,
                                 bool flipY);
    // A turned quad: from its kept pixels when it stood still last frame.
    void DrawTurned(const Texture* texture, const SoftwareImage& image, const SDL_FPoint corners[4],
                    const AffineMap& map, SDL_Color color, SDL_BlendMode blend);

    SDL_Surface* frame_ = nullptr;
    std::unique_ptr<SoftwareFrame> recorded_;  // the frame's draw calls
    std::map<ResizedKey, ResizedImage> resized_;
    std::map<TurnedKey, TurnedImage> turned_;
    size_t turnedBytes_ = 0;
    SDL_Rect clip_{0, 0, 0, 0};
    int width_ = 1, height_ = 1;
    uint64_t frameCount_ = 0;
    std::string error_;
};

}  // namespace engine
