/*
 * Owns a software back end through a RenderDevice and reads the finished frame back out of it.
 * When the back end fails to start, no device is made: Render then does nothing, SavePNG reports
 * the stored error and PixelAt returns a zero colour.
 */
#include "engine/render/OffscreenTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareBackend.h"

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
    auto backend = std::make_unique<SoftwareBackend>(width_, height_);
    if (!backend->ok()) {
        error_ = backend->error();
        return;
    }
    // The plain pointer is taken before the move empties the unique_ptr; it stays valid as long as
    // device_ lives.
    backend_ = backend.get();
    device_ = std::make_unique<RenderDevice>(std::move(backend));
    Screen::SetSize(width_, height_);
}

// Defined here because unique_ptr needs the complete RenderDevice type to delete it.
OffscreenTarget::~OffscreenTarget() = default;

SDL_Surface* OffscreenTarget::surface() const { return backend_ ? backend_->frame() : nullptr; }

void OffscreenTarget::Render(Runtime& runtime) {
    if (!device_) return;
    SceneRenderer::Render(runtime, *device_);
}

bool OffscreenTarget::SaveSurfacePNG(SDL_Surface* surface, const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    // A folder error is not reported by itself; if the folder is unusable, the save below fails
    // and supplies the message.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (IMG_SavePNG(surface, file.string().c_str()) != 0) {
        if (error) *error = "could not write \"" + file.string() + "\": " + IMG_GetError();
        return false;
    }
    return true;
}

bool OffscreenTarget::SavePNG(const std::filesystem::path& file, std::string* error) const {
    if (!surface()) {
        if (error) *error = error_;
        return false;
    }
    return SaveSurfacePNG(surface(), file, error);
}

Color32 OffscreenTarget::PixelAt(int x, int y) const {
    SDL_Surface* s = surface();
    if (!s || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // Pitch counts bytes, so the row is found in bytes before it is read as 32-bit pixels.
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    const Uint32 px = reinterpret_cast<const Uint32*>(row)[x];
    Color32 c;
    SDL_GetRGBA(px, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace engine
