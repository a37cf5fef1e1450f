#pragma once
// An image a render back end can draw, made by RenderBackend::MakeTexture
// from an SDL surface and given back through DestroyTexture. What it holds
// is the back end's own (an SDL_Texture, a premultiplied software image);
// callers only pass it back to the device that made it.

namespace engine {

class Texture {
public:
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

protected:
    Texture(int width, int height) : width_(width), height_(height) {}

private:
    int width_, height_;
};

}  // namespace engine
