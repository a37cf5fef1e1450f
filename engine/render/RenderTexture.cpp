/*
 * Gives cameras a picture to draw into by pairing a software render device with a sprite of the
 * same size. device(), sprite() and Capture() all go through Prepare, which builds both on first
 * use and again when the clamped size changes, so a new width or height takes effect on the next
 * call. Cameras draw on the device, then Capture copies the finished frame into the sprite and
 * marks it dirty so that textures made from it are refreshed.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "engine/core/Debug.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/Sprite.h"

namespace engine {

LD_ASSET_TYPE(RenderTexture) {
    t.Field("width", &RenderTexture::width);
    t.Field("height", &RenderTexture::height);
}

RenderTexture::RenderTexture() = default;
RenderTexture::~RenderTexture() = default;

int RenderTexture::pixelWidth() const { return std::clamp(width, 1, kMaxSize); }
int RenderTexture::pixelHeight() const { return std::clamp(height, 1, kMaxSize); }

void RenderTexture::Prepare() {
    const int w = pixelWidth(), h = pixelHeight();
    // Remembering the rejected pair stops the message repeating on every call: 5000x256 is drawn
    // at 4096x256 and reported on the first call only.
    if ((w != width || h != height) && (width != reportedWidth_ || height != reportedHeight_)) {
        reportedWidth_ = width;
        reportedHeight_ = height;
        Debug::LogError("RenderTexture \"" + (path.empty() ? name : path) + "\": size " + std::to_string(width) + "x" +
                        std::to_string(height) + " is outside 1.." + std::to_string(kMaxSize) + "; drawing " +
                        std::to_string(w) + "x" + std::to_string(h));
    }
    if (device_ && w == madeWidth_ && h == madeHeight_) return;
    auto backend = std::make_unique<SoftwareBackend>(w, h);
    if (!backend->ok()) Debug::LogError("RenderTexture \"" + name + "\": " + backend->error());
    backend_ = backend.get();
    device_ = std::make_unique<RenderDevice>(std::move(backend));
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (picture) SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 0, 0, 0, 255));
    std::string error;
    sprite_ = Sprite::FromSurface(picture, 100.0f, {0.5f, 0.5f}, &error);
    if (!sprite_) Debug::LogError("RenderTexture \"" + name + "\": " + error);
    else sprite_->name = name;
    // Stored even when a step above failed, so a failure is not retried until the size changes.
    madeWidth_ = w;
    madeHeight_ = h;
}

RenderDevice& RenderTexture::device() {
    Prepare();
    return *device_;
}

Sprite* RenderTexture::sprite() {
    Prepare();
    return sprite_.get();
}

void RenderTexture::Capture() {
    Prepare();
    SDL_Surface* frame = backend_->frame();
    if (!frame || !sprite_) return;
    // Queued triangles must reach the frame before its pixels are read.
    device_->Flush();
    SDL_Surface* picture = sprite_->surface();
    SDL_ConvertPixels(frame->w, frame->h, frame->format->format, frame->pixels, frame->pitch, picture->format->format,
                      picture->pixels, picture->pitch);
    sprite_->MarkDirty();
}

}  // namespace engine
