/*
 * Turns an SDL surface, decoded from a file or built in memory, into a sprite that owns its pixels
 * as 32-bit RGBA. FromFile and WhiteSquare both go through FromSurface, so the format conversion
 * and the scale check happen in one place. Size and extent are worked out from the surface on
 * request, so there is no second copy of them to keep in step.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/AssetCache.h"

namespace engine {

Sprite::Sprite() = default;

Sprite::~Sprite() {
    if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<Sprite> Sprite::FromSurface(SDL_Surface* surface, float pixelsPerUnit, Vector2 pivot,
                                            std::string* error) {
    if (!surface) {
        if (error) *error = std::string("no image: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = surface;
    // A surface already in this format is kept as it is. Any other is freed once its conversion
    // has been tried, even if that fails, so the caller must not touch it after the call.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) {
            if (error) *error = std::string("image could not be converted: ") + SDL_GetError();
            return nullptr;
        }
    }
    auto sprite = std::make_unique<Sprite>();
    sprite->surface_ = rgba;
    // A zero, negative or NaN scale becomes 100, so worldSize() never divides by zero.
    sprite->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    sprite->pivot_ = pivot;
    return sprite;
}

std::unique_ptr<Sprite> Sprite::FromFile(const std::filesystem::path& file, float pixelsPerUnit, std::string* error) {
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface) {
        if (error) *error = "image \"" + file.string() + "\" could not be read: " + IMG_GetError();
        return nullptr;
    }
    auto sprite = FromSurface(surface, pixelsPerUnit, {0.5f, 0.5f}, error);
    if (sprite) sprite->name = file.stem().string();
    return sprite;
}

Sprite* Sprite::WhiteSquare() {
    // Built on the first call and released from its unique_ptr, so the pointer stays valid until
    // the process ends.
    static Sprite* white = [] {
        // Four pixels at four pixels per unit: one world unit, and bilinear
        // filtering never reaches a non-white edge.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        auto sprite = FromSurface(s, 4.0f);
        sprite->name = "WhiteSquare";
        return sprite.release();
    }();
    return white;
}

int Sprite::pixelWidth() const { return surface_ ? surface_->w : 0; }
int Sprite::pixelHeight() const { return surface_ ? surface_->h : 0; }

Vector2 Sprite::worldSize() const {
    return {static_cast<float>(pixelWidth()) / pixelsPerUnit_, static_cast<float>(pixelHeight()) / pixelsPerUnit_};
}

Bounds Sprite::bounds() const {
    const Vector2 size = worldSize();
    // The pivot lands on the origin: a 200 x 100 image at 100 pixels per unit with pivot (0.5, 0)
    // spans x from -1 to 1 and y from 0 to 1.
    const Vector2 lo = -pivot_ * size;
    Bounds b;
    b.SetMinMax({lo.x, lo.y, 0}, {lo.x + size.x, lo.y + size.y, 0});
    return b;
}

}  // namespace engine
