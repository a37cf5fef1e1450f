/*
 * Draws through an SDL_Renderer, which has no depth buffer. Textures are wrapped in Image, which
 * owns the SDL texture, and every call that draws one expects an Image made here. Drawing methods
 * set the blend mode they need, and the colour or tint where it matters, just before drawing,
 * because the renderer and its textures keep such state between calls. Quad tries the cheaper
 * rectangle copy and returns false, having drawn nothing, when the caller must fall back to
 * triangles.
 */
#include "engine/render/SdlBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace engine {

struct SdlBackend::Image final : Texture {
    Image(SDL_Texture* t, int w, int h) : Texture(w, h), texture(t) {}
    ~Image() override { SDL_DestroyTexture(texture); }
    SDL_Texture* texture;
};

SdlBackend::SdlBackend(SDL_Renderer* renderer) : renderer_(renderer) {
    // Smooth scaling of sprites; read when textures are made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The arguments are ignored; this reads the real output size.
    Resize(1, 1);
}

// Asks SDL for the size instead of using the arguments, since the output's pixels are what count.
// If the query fails the previous size stays, and neither side goes below 1.
void SdlBackend::Resize(int, int) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) {
        width_ = std::max(1, w);
        height_ = std::max(1, h);
    }
}

// The cast is unchecked, so the texture must come from this back end's MakeTexture. Null means
// untextured drawing.
SDL_Texture* SdlBackend::Of(const Texture* texture) {
    return texture ? static_cast<const Image*>(texture)->texture : nullptr;
}

Texture* SdlBackend::MakeTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    return texture ? new Image(texture, surface->w, surface->h) : nullptr;
}

void SdlBackend::DestroyTexture(Texture* texture) {
    if (texture) SDL_RenderFlush(renderer_);  // queued calls may draw it
    delete texture;
}

void SdlBackend::SetClip(const SDL_Rect& clip) { SDL_RenderSetClipRect(renderer_, &clip); }

void SdlBackend::Triangles(const Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int vertexCount,
                           const int* indices, int indexCount) {
    SDL_Texture* t = Of(texture);
    if (t) {
        // Vertex colours tint geometry; a copy's tint must not add to them.
        SDL_SetTextureBlendMode(t, blend);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
    }
    SDL_RenderGeometry(renderer_, t, vertices, vertexCount, indices, indexCount);
}

// Stands in for a depth test by drawing the triangles of this call from far to near. The order is
// decided per whole triangle, not per pixel, and only within one call.
void SdlBackend::DepthTriangles(const DepthVertex* vertices, int, const int* indices, int indexCount,
                                SDL_BlendMode blend) {
    const int count = indexCount / 3;
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    auto depth = [&](int tri) {
        const int* i = indices + 3 * tri;
        // The sum orders triangles just as the average would: depths 2, 3, 4 give 9 and draw
        // before 1, 1, 5, which give 7.
        return vertices[i[0]].depth + vertices[i[1]].depth + vertices[i[2]].depth;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return depth(a) > depth(b); });
    sorted_.clear();
    sorted_.reserve(static_cast<size_t>(count) * 3);
    // Sorted triangles are written out as plain vertices, three each, so no index list is needed.
    // The member vector keeps its capacity for the next call.
    for (int tri : order)
        for (int k = 0; k < 3; ++k) {
            const DepthVertex& v = vertices[indices[3 * tri + k]];
            sorted_.push_back(SDL_Vertex{v.position, v.color, {0, 0}});
        }
    SDL_SetRenderDrawBlendMode(renderer_, blend);
    SDL_RenderGeometry(renderer_, nullptr, sorted_.data(), static_cast<int>(sorted_.size()), nullptr, 0);
}

bool SdlBackend::Quad(const Texture* texture, SDL_BlendMode blend, const SDL_Vertex q[4]) {
    const SDL_FPoint e1{q[1].position.x - q[0].position.x, q[1].position.y - q[0].position.y};
    const SDL_FPoint e2{q[3].position.x - q[0].position.x, q[3].position.y - q[0].position.y};
    const float l1 = std::sqrt(e1.x * e1.x + e1.y * e1.y), l2 = std::sqrt(e2.x * e2.x + e2.y * e2.y);
    // A copy or fill has one tint for the whole rectangle, so differing corner colours need
    // triangles.
    const bool oneColour = std::memcmp(&q[0].color, &q[1].color, sizeof(SDL_Color)) == 0 &&
                           std::memcmp(&q[0].color, &q[2].color, sizeof(SDL_Color)) == 0 &&
                           std::memcmp(&q[0].color, &q[3].color, sizeof(SDL_Color)) == 0;
    const float dot = e1.x * e2.x + e1.y * e2.y;
    const SDL_FPoint far{q[0].position.x + e1.x + e2.x, q[0].position.y + e1.y + e2.y};
    const bool parallelogram = std::fabs(far.x - q[2].position.x) < 0.01f && std::fabs(far.y - q[2].position.y) < 0.01f;
    // A parallelogram with perpendicular edges is a rectangle, the only shape a copy can draw.
    // Dividing the dot product by both lengths gives the cosine of the corner, so the limit of
    // 0.001 is the same for small and large quads.
    if (!oneColour || !parallelogram || l1 < 0.5f || l2 < 0.5f || std::fabs(dot) > 1e-3f * l1 * l2) return false;
    const float cross = e1.x * e2.y - e1.y * e2.x;
    // Worked through for an upright sprite with corners (10,50), (30,50), (30,10), (10,10): e1 is
    // (20,0), e2 is (0,-40) and cross is -800, so upIsE2 holds. With v falling from 1 at the
    // bottom to 0 at the top, vDecreasesUp holds too, and equal answers mean no vertical flip. A
    // mirrored quad or mirrored v makes them differ.
    const bool upIsE2 = cross < 0;  // y grows downwards on the target
    const bool vDecreasesUp = q[3].tex_coord.y < q[0].tex_coord.y;
    int flip = SDL_FLIP_NONE;
    if (q[1].tex_coord.x < q[0].tex_coord.x) flip |= SDL_FLIP_HORIZONTAL;
    if (upIsE2 != vDecreasesUp) flip |= SDL_FLIP_VERTICAL;
    // With y down this angle is clockwise, as SDL_RenderCopyExF expects, and that call turns the
    // image about the centre of dst.
    double angle = std::atan2(e1.y, e1.x) * 180.0 / 3.14159265358979323846;
    const float cx = (q[0].position.x + q[2].position.x) * 0.5f, cy = (q[0].position.y + q[2].position.y) * 0.5f;
    // Whole pixels: unscaled copies stay plain blits.
    const float w = std::round(l1), h = std::round(l2);
    const SDL_FRect dst{std::round(cx - w * 0.5f), std::round(cy - h * 0.5f), w, h};
    // Removes rounding noise so that upright quads take the plain copy below.
    if (std::fabs(angle) < 1e-3) angle = 0;
    SDL_Texture* t = Of(texture);
    if (!t) {
        // A filled rectangle cannot be turned; only 0 and 180 degrees cover the same pixels as
        // dst.
        if (angle != 0 && std::fabs(std::fabs(angle) - 180.0) > 1e-3) return false;
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        SDL_SetRenderDrawColor(renderer_, q[0].color.r, q[0].color.g, q[0].color.b, q[0].color.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return true;
    }
    SDL_SetTextureBlendMode(t, blend);
    SDL_SetTextureColorMod(t, q[0].color.r, q[0].color.g, q[0].color.b);
    SDL_SetTextureAlphaMod(t, q[0].color.a);
    if (angle == 0 && flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    else SDL_RenderCopyExF(renderer_, t, nullptr, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}

void SdlBackend::FillRect(const SDL_FRect& rect, SDL_Color c) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &rect);
}

void SdlBackend::Clear(const SDL_Rect& rect, SDL_Color color) {
    // SDL clears and fills inside the clip; a clear ignores it.
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    // Asked separately because an unclipped renderer reports an empty rectangle, which must not be
    // put back as a clip.
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
    SDL_RenderFillRect(renderer_, &rect);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
}

}  // namespace engine
