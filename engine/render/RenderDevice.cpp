#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/render/SoftwareRaster.h"
#include "engine/render/Sprite.h"

namespace engine {

RenderDevice::RenderDevice(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {
    // Smooth scaling of sprites; read when textures are made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    text_ = std::make_unique<TextCache>(renderer);
    RefreshSize();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

RenderDevice::~RenderDevice() {
    for (auto& [id, t] : sprites_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (glow_) SDL_DestroyTexture(glow_);
    text_.reset();
}

void RenderDevice::RefreshSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) {
        width_ = std::max(1, w);
        height_ = std::max(1, h);
    }
}

SDL_Color RenderDevice::ToSdl(const Color& c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

SDL_Texture* RenderDevice::TextureFor(const Sprite& sprite) {
    SpriteTexture& entry = sprites_[sprite.GetInstanceID()];
    entry.lastUsed = frame_;
    if (entry.texture && entry.version == sprite.version()) return entry.texture;
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.life = sprite.liveness();
    entry.version = sprite.version();
    entry.texture = sprite.surface() ? SDL_CreateTextureFromSurface(renderer_, sprite.surface()) : nullptr;
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    } else {
        Debug::LogError("Sprite \"" + sprite.name + "\" could not be made a texture: " + SDL_GetError());
    }
    return entry.texture;
}

SDL_Texture* RenderDevice::GlowTexture() {
    if (glow_) return glow_;
    constexpr int kSize = 128;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            const float fall = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            const auto a = static_cast<Uint8>(std::lround(fall * fall * 255.0f));
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, a);
        }
    glow_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (glow_) SDL_SetTextureBlendMode(glow_, SDL_BLENDMODE_ADD);
    return glow_;
}

void RenderDevice::AddTriangles(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    if (vertexCount <= 0) return;
    if (texture != batchTexture_ || blend != batchBlend_) Flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
    const int base = static_cast<int>(batchVertices_.size());
    batchVertices_.insert(batchVertices_.end(), vertices, vertices + vertexCount);
    if (indices) {
        for (int i = 0; i < indexCount; ++i) batchIndices_.push_back(base + indices[i]);
    } else {
        for (int i = 0; i < vertexCount; ++i) batchIndices_.push_back(base + i);
    }
}

void RenderDevice::AddQuad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex quad[4]) {
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, blend, quad, 4, kIndices, 6);
}

void RenderDevice::DrawTexturedQuad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex q[4]) {
    const SDL_FPoint e1{q[1].position.x - q[0].position.x, q[1].position.y - q[0].position.y};
    const SDL_FPoint e2{q[3].position.x - q[0].position.x, q[3].position.y - q[0].position.y};
    const float l1 = std::sqrt(e1.x * e1.x + e1.y * e1.y), l2 = std::sqrt(e2.x * e2.x + e2.y * e2.y);
    const bool oneColour = std::memcmp(&q[0].color, &q[1].color, sizeof(SDL_Color)) == 0 &&
                           std::memcmp(&q[0].color, &q[2].color, sizeof(SDL_Color)) == 0 &&
                           std::memcmp(&q[0].color, &q[3].color, sizeof(SDL_Color)) == 0;
    const float dot = e1.x * e2.x + e1.y * e2.y;
    const SDL_FPoint far{q[0].position.x + e1.x + e2.x, q[0].position.y + e1.y + e2.y};
    const bool parallelogram = std::fabs(far.x - q[2].position.x) < 0.01f && std::fabs(far.y - q[2].position.y) < 0.01f;
    if (!oneColour || !parallelogram || l1 < 0.5f || l2 < 0.5f || std::fabs(dot) > 1e-3f * l1 * l2) {
        AddQuad(texture, blend, q);
        return;
    }
    Flush();
    const float cross = e1.x * e2.y - e1.y * e2.x;
    const bool upIsE2 = cross < 0;  // y grows downwards on the target
    const bool vDecreasesUp = q[3].tex_coord.y < q[0].tex_coord.y;
    int flip = SDL_FLIP_NONE;
    if (q[1].tex_coord.x < q[0].tex_coord.x) flip |= SDL_FLIP_HORIZONTAL;
    if (upIsE2 != vDecreasesUp) flip |= SDL_FLIP_VERTICAL;
    double angle = std::atan2(e1.y, e1.x) * 180.0 / 3.14159265358979323846;
    const float cx = (q[0].position.x + q[2].position.x) * 0.5f, cy = (q[0].position.y + q[2].position.y) * 0.5f;
    // Whole pixels: unscaled copies stay plain blits.
    const float w = std::round(l1), h = std::round(l2);
    const SDL_FRect dst{std::round(cx - w * 0.5f), std::round(cy - h * 0.5f), w, h};
    if (std::fabs(angle) < 1e-3) angle = 0;
    if (!texture) {
        if (angle != 0 && std::fabs(std::fabs(angle) - 180.0) > 1e-3) {
            AddQuad(texture, blend, q);
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        SDL_SetRenderDrawColor(renderer_, q[0].color.r, q[0].color.g, q[0].color.b, q[0].color.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, q[0].color.r, q[0].color.g, q[0].color.b);
    SDL_SetTextureAlphaMod(texture, q[0].color.a);
    if (angle == 0 && flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    else SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    trianglesDrawn_ += 2;
}

void RenderDevice::FillRect(const SDL_FRect& rect, const Color& color) {
    Flush();
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &rect);
}

void RenderDevice::Flush() {
    if (batchIndices_.empty()) return;
    if (!batchTexture_ && surface_ && surface_->format->format == SDL_PIXELFORMAT_ARGB8888) {
        SDL_RenderFlush(renderer_);  // what SDL has queued lands first
        const SDL_Rect clip = clipped_ ? clip_ : SDL_Rect{0, 0, width_, height_};
        SoftwareRaster::FillTriangles(surface_, clip, batchVertices_.data(), batchIndices_.data(),
                                      static_cast<int>(batchIndices_.size()), batchBlend_);
        trianglesDrawn_ += batchIndices_.size() / 3;
        batchVertices_.clear();
        batchIndices_.clear();
        return;
    }
    if (batchTexture_) {
        // Vertex colours tint geometry; a copy's tint must not add to them.
        SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
        SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(batchTexture_, 255);
    }
    else SDL_SetRenderDrawBlendMode(renderer_, batchBlend_);
    SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                       batchIndices_.data(), static_cast<int>(batchIndices_.size()));
    trianglesDrawn_ += batchIndices_.size() / 3;
    batchVertices_.clear();
    batchIndices_.clear();
}

void RenderDevice::SetClip(const SDL_Rect* rect) {
    Flush();
    clipped_ = rect != nullptr;
    if (rect) clip_ = *rect;
    SDL_RenderSetClipRect(renderer_, rect);
}

void RenderDevice::EndFrame() {
    Flush();
    ++frame_;
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        const bool dead = !it->second.life || !it->second.life->alive;
        if (dead || frame_ - it->second.lastUsed > 600) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = sprites_.erase(it);
        } else {
            ++it;
        }
    }
    text_->EndFrame();
}

}  // namespace engine
