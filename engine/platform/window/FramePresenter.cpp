/*
 * The texture is kept from frame to frame and rebuilt only when it is absent or the frame's size
 * changes. Every failure returns before the copy to the window. The destructor frees the texture,
 * so a presenter must be destroyed before its renderer.
 */
#include "engine/platform/window/FramePresenter.h"

#include <SDL.h>

namespace engine {

FramePresenter::FramePresenter(SDL_Renderer* renderer) : renderer_(renderer) {}

FramePresenter::~FramePresenter() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool FramePresenter::Present(SDL_Surface* frame, std::string* error) {
    if (!frame || frame->format->format != SDL_PIXELFORMAT_ARGB8888) {
        if (error) *error = "no 32-bit ARGB frame to show";
        return false;
    }
    if (!texture_ || width_ != frame->w || height_ != frame->h) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame->w, frame->h);
        // texture_ is now null, so the next call tries again even if the size is unchanged.
        if (!texture_) {
            if (error) *error = std::string("window texture: ") + SDL_GetError();
            return false;
        }
        // The frame is opaque where the scene drew; nothing shows through.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        width_ = frame->w;
        height_ = frame->h;
    }
    // The pitch is passed because surface rows can be longer than width times four bytes.
    if (SDL_UpdateTexture(texture_, nullptr, frame->pixels, frame->pitch) != 0) {
        if (error) *error = std::string("window texture: ") + SDL_GetError();
        return false;
    }
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    return true;
}

}  // namespace engine
