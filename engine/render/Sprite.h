#pragma once
// An image placed in the world: pixels (from an SVG or PNG file under the
// assets folder, or made at run time), how many pixels make one world unit
// (100 by default) and the pivot the image turns and scales about.
//
// Sprites load through the asset cache ("sprites/car.svg" in scene data);
// the pixels stay in memory, and each render device makes its own texture
// from them. Changing the pixels of a run-time sprite needs MarkDirty() so
// devices upload them again.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

struct SDL_Surface;

namespace engine {

class Sprite final : public Asset {
public:
    Sprite();
    ~Sprite() override;

    // Takes ownership of the surface (any format; kept as 32-bit RGBA).
    // Returns nullptr, with *error set, for a null surface.
    static std::unique_ptr<Sprite> FromSurface(SDL_Surface* surface, float pixelsPerUnit = 100.0f,
                                               Vector2 pivot = {0.5f, 0.5f}, std::string* error = nullptr);
    // Reads a PNG or SVG file; nullptr with *error set when it cannot be read.
    static std::unique_ptr<Sprite> FromFile(const std::filesystem::path& file, float pixelsPerUnit = 100.0f,
                                            std::string* error = nullptr);
    // A plain white square of one world unit, shared by every runtime.
    static Sprite* WhiteSquare();

    // Pixels of the image, 32-bit RGBA; never null for a sprite that exists.
    SDL_Surface* surface() const { return surface_; }
    int pixelWidth() const;
    int pixelHeight() const;
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Normalised: (0, 0) bottom-left, (1, 1) top-right of the image.
    Vector2 pivot() const { return pivot_; }
    // Size in world units.
    Vector2 worldSize() const;
    // The image's extent in its own object's space (around the pivot).
    Bounds bounds() const;

    uint64_t version() const { return version_; }
    void MarkDirty() { ++version_; }

private:
    SDL_Surface* surface_ = nullptr;
    float pixelsPerUnit_ = 100.0f;
    Vector2 pivot_{0.5f, 0.5f};
    uint64_t version_ = 1;
};

}  // namespace engine
