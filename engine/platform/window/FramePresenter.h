#pragma once
// Shows a software frame in a window: one streaming texture of the frame's
// size, the frame's pixels uploaded into it once per frame and copied to the
// whole window. The window then shows exactly the pixels a headless
// screenshot of the same frame holds; the upload is the only cost the window
// adds (see the window benchmarks).

#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class FramePresenter {
public:
    explicit FramePresenter(SDL_Renderer* renderer);  // not owned
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // Uploads the 32-bit ARGB frame and presents it; false, with *error
    // set, when the texture cannot be made or filled (the window then keeps
    // its last picture).
    bool Present(SDL_Surface* frame, std::string* error);

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
