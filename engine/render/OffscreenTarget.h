#pragma once
// A frame buffer in memory drawn by the software back end: no display and
// no video driver needed. Headless screenshots and pixel tests draw here and
// save PNG files; the window shows the same back end's frame. Opening one
// sets the Screen size to its size.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Color.h"

struct SDL_Surface;

namespace engine {

class RenderDevice;
class Runtime;
class SoftwareBackend;

class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // False (with error() set) when the frame could not be made.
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
    // The frame's pixels; null when !ok().
    SDL_Surface* surface() const;

    // Writes a 32-bit surface as PNG, making its folder; false, with *error
    // set, when it cannot.
    static bool SaveSurfacePNG(SDL_Surface* surface, const std::filesystem::path& file, std::string* error);

private:
    int width_, height_;
    SoftwareBackend* backend_ = nullptr;  // owned by the device
    std::unique_ptr<RenderDevice> device_;
    std::string error_;
};

}  // namespace engine
