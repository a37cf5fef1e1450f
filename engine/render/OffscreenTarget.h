#pragma once
// A frame buffer in memory, drawn by the render device's own software
// fillers (SDL's software renderer for what they do not cover): no display
// and no video driver needed. Headless screenshots and pixel tests draw here
// and save PNG files. Opening one sets the Screen size to its size.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Color.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class RenderDevice;
class Runtime;

class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // False (with error() set) when SDL could not make the surface.
    bool ok() const { return device_ != nullptr; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Draws the runtime's scene (SceneRenderer).
    void Render(Runtime& runtime);
    // False, with *error set, when the file cannot be written.
    bool SavePNG(const std::filesystem::path& file, std::string* error = nullptr) const;
    // The pixel at column x, row y counted from the top (image order).
    Color32 PixelAt(int x, int y) const;

    RenderDevice* device() const { return device_.get(); }
    SDL_Surface* surface() const { return surface_; }

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<RenderDevice> device_;
    std::string error_;
};

}  // namespace engine
