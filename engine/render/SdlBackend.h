#pragma once
// Draws through an SDL_Renderer: a window's accelerated renderer on a
// device with a GPU. Upright one-colour quads go to SDL as (rotated,
// mirrored) copies, which SDL draws many times faster than its triangles;
// the rest as geometry. SDL2 has no depth buffer: each call's 3D triangles
// are sorted far to near, so they hide each other within one mesh but not
// across meshes. The game window presents the software frame instead (see
// SoftwareBackend); this back end is the one to take where that is too slow.

#include <SDL.h>

#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class SdlBackend final : public RenderBackend {
public:
    explicit SdlBackend(SDL_Renderer* renderer);  // not owned
    ~SdlBackend() override = default;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    // Reads the renderer's output size; the arguments are what the caller saw.
    void Resize(int width, int height) override;
    Texture* MakeTexture(SDL_Surface* surface) override;
    void DestroyTexture(Texture* texture) override;
    void SetClip(const SDL_Rect& clip) override;
    void Triangles(const Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int vertexCount,
                   const int* indices, int indexCount) override;
    bool Quad(const Texture* texture, SDL_BlendMode blend, const SDL_Vertex quad[4]) override;
    void FillRect(const SDL_FRect& rect, SDL_Color color) override;
    void Clear(const SDL_Rect& rect, SDL_Color color) override;
    void ClearDepth(const SDL_Rect&) override {}
    void DepthTriangles(const DepthVertex* vertices, int vertexCount, const int* indices, int indexCount,
                        SDL_BlendMode blend) override;
    void Flush() override { SDL_RenderFlush(renderer_); }
    void EndFrame() override { Flush(); }

private:
    struct Image;  // a Texture holding its SDL_Texture
    static SDL_Texture* Of(const Texture* texture);

    SDL_Renderer* renderer_;
    int width_ = 1, height_ = 1;
    std::vector<SDL_Vertex> sorted_;
};

}  // namespace engine
