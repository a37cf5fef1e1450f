#include "engine/render/OffscreenTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        error_ = std::string("offscreen surface: ") + SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error_ = std::string("software renderer: ") + SDL_GetError();
        return;
    }
    device_ = std::make_unique<RenderDevice>(renderer_, surface_);
    Screen::SetSize(width_, height_);
}

OffscreenTarget::~OffscreenTarget() {
    device_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenTarget::Render(Runtime& runtime) {
    if (!device_) return;
    SceneRenderer::Render(runtime, *device_);
    SDL_RenderPresent(renderer_);
}

bool OffscreenTarget::SavePNG(const std::filesystem::path& file, std::string* error) const {
    if (!surface_) {
        if (error) *error = error_;
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (IMG_SavePNG(surface_, file.string().c_str()) != 0) {
        if (error) *error = "could not write \"" + file.string() + "\": " + IMG_GetError();
        return false;
    }
    return true;
}

Color32 OffscreenTarget::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    const Uint32 px = reinterpret_cast<const Uint32*>(row)[x];
    Color32 c;
    SDL_GetRGBA(px, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace engine
