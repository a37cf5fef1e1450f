/*
 * Gathers 2D triangles that share a texture and blend mode into one batch and hands other drawing
 * straight to the back end. Calls that draw, clear or clip outside the batch run FlushBatch first,
 * so the back end gets the work in the order it was asked for. Sprite textures are cached by
 * instance ID, remade when the sprite's version changes, and dropped in EndFrame, whose frame
 * counter tells how long each went unused.
 */
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/render/Sprite.h"

namespace engine {

RenderDevice::RenderDevice(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    text_ = std::make_unique<TextCache>(*this);
}

// Textures must go while backend_ still exists, since it is what destroys them. The text cache was
// built on this device, so it is released before the other members are.
RenderDevice::~RenderDevice() {
    for (auto& [id, t] : sprites_) DestroyTexture(t.texture);
    DestroyTexture(glow_);
    text_.reset();
}

void RenderDevice::Resize(int width, int height) {
    // Work queued for the old size is drawn before the target changes.
    Flush();
    backend_->Resize(width, height);
}

// Clamping first keeps the value within a byte; 0.5 becomes 127.5 + 0.5, which is cut to 128.
SDL_Color RenderDevice::ToSdl(const Color& c) {
    // Rounded to nearest; std::lround is a call, and lines convert a colour per point.
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The texture stays the cache's: a later version change or EndFrame may destroy it, so callers
// should ask again each frame instead of keeping the pointer. A failed attempt leaves a null
// entry, and the next request tries again.
Texture* RenderDevice::TextureFor(const Sprite& sprite) {
    SpriteTexture& entry = sprites_[sprite.GetInstanceID()];
    entry.lastUsed = frame_;
    if (entry.texture && entry.version == sprite.version()) return entry.texture;
    DestroyTexture(entry.texture);
    entry.life = sprite.liveness();
    entry.version = sprite.version();
    entry.texture = sprite.surface() ? MakeTexture(sprite.surface()) : nullptr;
    if (!entry.texture)
        Debug::LogError("Sprite \"" + sprite.name + "\" could not be made a texture: " + SDL_GetError());
    return entry.texture;
}

Texture* RenderDevice::MakeTexture(SDL_Surface* surface) { return surface ? backend_->MakeTexture(surface) : nullptr; }

void RenderDevice::DestroyTexture(Texture* texture) {
    if (!texture) return;
    FlushBatch();  // queued triangles may draw it
    backend_->DestroyTexture(texture);
}

Texture* RenderDevice::GlowTexture() {
    if (glow_) return glow_;
    constexpr int kSize = 128;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Sampling at pixel centres spreads the columns from -0.992 to 0.992, so the glow is
            // symmetric about the middle.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            const float fall = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            // Squaring softens the rim: halfway out the fall-off is 0.5 and alpha 0.25 x 255,
            // rounded to 64. Corners lie beyond radius 1 and get 0.
            const auto a = static_cast<Uint8>(std::lround(fall * fall * 255.0f));
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, a);
        }
    glow_ = MakeTexture(s);
    // The surface remains the caller's after MakeTexture, so it is freed here whether or not that
    // worked.
    SDL_FreeSurface(s);
    return glow_;
}

void RenderDevice::AddTriangles(const Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices,
                                int vertexCount, const int* indices, int indexCount) {
    if (vertexCount <= 0) return;
    // This must come before the two assignments below, because FlushBatch draws with the stored
    // texture and blend mode.
    if (texture != batchTexture_ || blend != batchBlend_) FlushBatch();
    batchTexture_ = texture;
    batchBlend_ = blend;
    // Incoming indices count from the caller's first vertex, so they are shifted: with 4 vertices
    // already queued, 0, 1, 2 become 4, 5, 6.
    const int base = static_cast<int>(batchVertices_.size());
    batchVertices_.insert(batchVertices_.end(), vertices, vertices + vertexCount);
    if (indices) {
        for (int i = 0; i < indexCount; ++i) batchIndices_.push_back(base + indices[i]);
    } else {
        // Without indices, each three vertices in a row form a triangle.
        for (int i = 0; i < vertexCount; ++i) batchIndices_.push_back(base + i);
    }
}

void RenderDevice::AddQuad(const Texture* texture, SDL_BlendMode blend, const SDL_Vertex quad[4]) {
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, blend, quad, 4, kIndices, 6);
}

void RenderDevice::DrawTexturedQuad(const Texture* texture, SDL_BlendMode blend, const SDL_Vertex q[4]) {
    FlushBatch();
    // Only a quad the back end accepts is counted here; a refused one joins the batch and is
    // counted when that is flushed.
    if (backend_->Quad(texture, blend, q)) trianglesDrawn_ += 2;
    else AddQuad(texture, blend, q);
}

void RenderDevice::FillRect(const SDL_FRect& rect, const Color& color) {
    FlushBatch();
    backend_->FillRect(rect, ToSdl(color));
}

// The alpha passed in is ignored, and a null rect means the whole target.
void RenderDevice::Clear(const SDL_Rect* rect, SDL_Color color) {
    color.a = 255;
    FlushBatch();
    backend_->Clear(rect ? *rect : Whole(), color);
}

void RenderDevice::AddDepthTriangles(const DepthVertex* vertices, int vertexCount, const int* indices, int indexCount,
                                     SDL_BlendMode blend) {
    if (vertexCount <= 0 || indexCount < 3) return;
    // Depth triangles bypass the batch, so 2D work queued earlier has to reach the back end first.
    FlushBatch();
    backend_->DepthTriangles(vertices, vertexCount, indices, indexCount, blend);
    trianglesDrawn_ += static_cast<uint64_t>(indexCount / 3);
}

void RenderDevice::ClearDepth(const SDL_Rect* rect) {
    FlushBatch();
    backend_->ClearDepth(rect ? *rect : Whole());
}

void RenderDevice::Flush() {
    // The batch must be handed over before the back end's own flush, or its triangles would miss
    // the finished pixels.
    FlushBatch();
    backend_->Flush();
}

void RenderDevice::FlushBatch() {
    if (batchIndices_.empty()) return;
    backend_->Triangles(batchTexture_, batchBlend_, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                        batchIndices_.data(), static_cast<int>(batchIndices_.size()));
    trianglesDrawn_ += batchIndices_.size() / 3;
    batchVertices_.clear();
    batchIndices_.clear();
}

void RenderDevice::SetClip(const SDL_Rect* rect) {
    // Queued triangles belong to the old clip and must be sent before it changes.
    FlushBatch();
    backend_->SetClip(rect ? *rect : Whole());
}

void RenderDevice::EndFrame() {
    FlushBatch();
    backend_->EndFrame();
    ++frame_;
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        // The entry asks its liveness record and not the sprite, which may already be gone.
        const bool dead = !it->second.life || !it->second.life->alive;
        // A texture last used in frame 10 goes when frame_ reaches 611, the first difference above
        // 600.
        if (dead || frame_ - it->second.lastUsed > 600) {
            DestroyTexture(it->second.texture);
            it = sprites_.erase(it);
        } else {
            ++it;
        }
    }
    text_->EndFrame();
}

}  // namespace engine
