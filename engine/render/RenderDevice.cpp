#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/render/SoftwareFrame.h"
#include "engine/render/Sprite.h"
#include "engine/render/TexturedRaster.h"

namespace engine {

namespace {

// Resized copies above this many pixels are not kept: such quads are
// sampled from the texture's own image instead.
constexpr long kMaxResizedPixels = 4L << 20;
// Pixels from the target's origin beyond which an upright quad cannot
// reach it; keeps whole-pixel positions far inside int.
constexpr float kFar = 1 << 24;
// Turned quads larger than this are always drawn afresh, and all kept
// turned pixels together stay under the byte budget.
constexpr long kMaxTurnedPixels = 1L << 20;
constexpr size_t kMaxTurnedBytes = size_t{48} << 20;
// Frames a resized copy survives unused (scale tweens make a new size
// every frame).
constexpr uint64_t kResizedFrames = 2;

}  // namespace

RenderDevice::RenderDevice(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface),
      software_(surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
    // Smooth scaling of sprites; read when textures are made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (software_) recorded_ = std::make_unique<SoftwareFrame>(surface_);
    text_ = std::make_unique<TextCache>(*this);
    RefreshSize();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

RenderDevice::~RenderDevice() {
    for (auto& [id, t] : sprites_) DestroyTexture(t.texture);
    DestroyTexture(glow_);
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
    // Rounded to nearest; std::lround is a call, and lines convert a colour per point.
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

SDL_Texture* RenderDevice::TextureFor(const Sprite& sprite) {
    SpriteTexture& entry = sprites_[sprite.GetInstanceID()];
    entry.lastUsed = frame_;
    if (entry.texture && entry.version == sprite.version()) return entry.texture;
    DestroyTexture(entry.texture);
    entry.life = sprite.liveness();
    entry.version = sprite.version();
    entry.texture = sprite.surface() ? MakeTexture(sprite.surface(), SDL_BLENDMODE_BLEND) : nullptr;
    if (!entry.texture) Debug::LogError("Sprite \"" + sprite.name + "\" could not be made a texture: " + SDL_GetError());
    return entry.texture;
}

SDL_Texture* RenderDevice::MakeTexture(SDL_Surface* surface, SDL_BlendMode blend) {
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, blend);
    if (software_) {
        if (auto image = SoftwareImage::FromSurface(surface)) images_[texture] = std::move(image);
    }
    return texture;
}

void RenderDevice::DestroyTexture(SDL_Texture* texture) {
    if (!texture) return;
    if (recorded_ && !recorded_->empty()) Flush();  // recorded calls may draw its image
    images_.erase(texture);
    for (auto it = resized_.begin(); it != resized_.end();) {
        if (std::get<0>(it->first) == texture) it = resized_.erase(it);
        else ++it;
    }
    for (auto it = turned_.begin(); it != turned_.end();) {
        if (std::get<0>(it->first) != texture) {
            ++it;
            continue;
        }
        if (it->second.image) turnedBytes_ -= it->second.image->bytes();
        it = turned_.erase(it);
    }
    SDL_DestroyTexture(texture);
}

const SoftwareImage* RenderDevice::ImageOf(SDL_Texture* texture) const {
    const auto it = images_.find(texture);
    return it == images_.end() ? nullptr : it->second.get();
}

const SoftwareImage* RenderDevice::Resized(SDL_Texture* texture, const SoftwareImage& image, int width, int height,
                                           bool flipX, bool flipY) {
    if (width == image.width() && height == image.height() && !flipX && !flipY) return &image;
    if (width <= 0 || height <= 0 || static_cast<long>(width) * height > kMaxResizedPixels) return nullptr;
    ResizedImage& entry = resized_[ResizedKey{texture, width, height, flipX, flipY}];
    entry.lastUsed = frame_;
    if (!entry.image) entry.image = image.Resized(width, height, flipX, flipY);
    return entry.image.get();
}

SDL_Rect RenderDevice::ClipRect() const { return clipped_ ? clip_ : SDL_Rect{0, 0, width_, height_}; }

void RenderDevice::RunSoftware() {
    if (!recorded_ || recorded_->empty()) return;
    SDL_RenderFlush(renderer_);  // what SDL has queued lands first
    recorded_->Run();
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
    glow_ = MakeTexture(s, SDL_BLENDMODE_ADD);
    SDL_FreeSurface(s);
    return glow_;
}

void RenderDevice::AddTriangles(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    if (vertexCount <= 0) return;
    if (texture != batchTexture_ || blend != batchBlend_) FlushBatch();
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

bool RenderDevice::DrawQuadInSoftware(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex q[4]) {
    if (!TexturedRaster::Supports(blend)) return false;
    const SoftwareImage* image = texture ? ImageOf(texture) : nullptr;
    if (texture && !image) return false;
    for (int i = 1; i < 4; ++i)
        if (std::memcmp(&q[0].color, &q[i].color, sizeof(SDL_Color)) != 0) return false;
    // The whole texture, u along the first edge and v along the last.
    const float u0 = q[0].tex_coord.x, v0 = q[0].tex_coord.y, u1 = q[1].tex_coord.x, v1 = q[3].tex_coord.y;
    auto same = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
    if (!same(q[1].tex_coord.y, v0) || !same(q[3].tex_coord.x, u0) || !same(q[2].tex_coord.x, u1) ||
        !same(q[2].tex_coord.y, v1) || !same(std::fabs(u1 - u0), 1) || !same(std::fabs(v1 - v0), 1))
        return false;
    const SDL_FPoint e1{q[1].position.x - q[0].position.x, q[1].position.y - q[0].position.y};
    const SDL_FPoint e2{q[3].position.x - q[0].position.x, q[3].position.y - q[0].position.y};
    const float l1 = std::sqrt(e1.x * e1.x + e1.y * e1.y), l2 = std::sqrt(e2.x * e2.x + e2.y * e2.y);
    const SDL_FPoint far{q[0].position.x + e1.x + e2.x, q[0].position.y + e1.y + e2.y};
    if (!std::isfinite(l1 + l2 + far.x + far.y) || std::fabs(far.x - q[2].position.x) >= 0.01f ||
        std::fabs(far.y - q[2].position.y) >= 0.01f || l1 < 0.5f || l2 < 0.5f)
        return false;
    const bool upright = std::fabs(e1.y) <= 1e-3f * l1 && std::fabs(e2.x) <= 1e-3f * l2;
    if (!texture && !upright) return false;  // triangles

    FlushBatch();
    const SDL_Rect clip = ClipRect();
    const SDL_Color color = q[0].color;
    trianglesDrawn_ += 2;
    // Upright quads cover whole pixels, so unscaled copies stay exact.
    const int w = static_cast<int>(std::lround(std::min(l1, kFar))), h = static_cast<int>(std::lround(std::min(l2, kFar)));
    const float cx = (q[0].position.x + q[2].position.x) * 0.5f, cy = (q[0].position.y + q[2].position.y) * 0.5f;
    if (upright && (std::fabs(cx) - l1 > kFar || std::fabs(cy) - l2 > kFar)) return true;  // nowhere near the target
    const int x = static_cast<int>(std::lround(std::clamp(cx - static_cast<float>(w) * 0.5f, -kFar, kFar)));
    const int y = static_cast<int>(std::lround(std::clamp(cy - static_cast<float>(h) * 0.5f, -kFar, kFar)));
    if (!texture) {
        recorded_->Fill(clip, {x, y, w, h}, color, blend);
        return true;
    }
    if (upright) {
        // Image rows run down the target unless v or the edge turn them.
        const bool flipX = (e1.x < 0) != (u1 < u0), flipY = (e2.y > 0) != (v1 > v0);
        if (const SoftwareImage* copy = Resized(texture, *image, w, h, flipX, flipY)) {
            recorded_->Blit(clip, *copy, x, y, Tint::Of(color), blend);
            return true;
        }
    }
    // Turned: sampled from a copy at the drawn size, as a scaled blit would.
    const SoftwareImage* src = Resized(texture, *image, w, h, false, false);
    if (!src) src = image;
    // Target point p = q0 + a e1 + b e2; u runs from u0 to u1 with a, v with b.
    const float det = e1.x * e2.y - e1.y * e2.x;
    const float ax = e2.y / det, ay = -e2.x / det, bx = -e1.y / det, by = e1.x / det;
    const float a0 = -(q[0].position.x * ax + q[0].position.y * ay), b0 = -(q[0].position.x * bx + q[0].position.y * by);
    const float sw = static_cast<float>(src->width()) * (u1 - u0), th = static_cast<float>(src->height()) * (v1 - v0);
    AffineMap map;
    map.s0 = u0 * static_cast<float>(src->width()) + a0 * sw;
    map.sx = ax * sw;
    map.sy = ay * sw;
    map.t0 = v0 * static_cast<float>(src->height()) + b0 * th;
    map.tx = bx * th;
    map.ty = by * th;
    // Only the part of the quad over pixels that are not clear, with the
    // reach of bilinear sampling (a pixel, or a texel when they are larger)
    // around it: turned art with clear margins costs its art alone.
    const SDL_Rect& art = src->content();
    if (art.w <= 0) return true;
    const float imageW = static_cast<float>(src->width()), imageH = static_cast<float>(src->height());
    const float reachS = 1 + imageW / l1, reachT = 1 + imageH / l2;
    // Image columns s and rows t as fractions a along e1 and b along e2.
    auto along = [](float texel, float size, float from, float to) { return (texel / size - from) / (to - from); };
    float aLo = along(std::max(0.0f, static_cast<float>(art.x) - reachS), imageW, u0, u1);
    float aHi = along(std::min(imageW, static_cast<float>(art.x + art.w) + reachS), imageW, u0, u1);
    float bLo = along(std::max(0.0f, static_cast<float>(art.y) - reachT), imageH, v0, v1);
    float bHi = along(std::min(imageH, static_cast<float>(art.y + art.h) + reachT), imageH, v0, v1);
    if (aLo > aHi) std::swap(aLo, aHi);
    if (bLo > bHi) std::swap(bLo, bHi);
    auto at = [&](float a, float b) {
        return SDL_FPoint{q[0].position.x + a * e1.x + b * e2.x, q[0].position.y + a * e1.y + b * e2.y};
    };
    const bool whole = aLo <= 0 && aHi >= 1 && bLo <= 0 && bHi >= 1;
    const SDL_FPoint corners[4] = {whole ? q[0].position : at(aLo, bLo), whole ? q[1].position : at(aHi, bLo),
                                   whole ? q[2].position : at(aHi, bHi), whole ? q[3].position : at(aLo, bHi)};
    DrawTurned(clip, texture, *src, corners, map, color, blend);
    return true;
}

void RenderDevice::DrawTurned(const SDL_Rect& clip, SDL_Texture* texture, const SoftwareImage& image,
                              const SDL_FPoint corners[4], const AffineMap& map, SDL_Color color, SDL_BlendMode blend) {
    const Tint tint = Tint::Of(color);
    float minX = corners[0].x, minY = corners[0].y, maxX = minX, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxX = std::max(maxX, corners[i].x);
        maxY = std::max(maxY, corners[i].y);
    }
    // Kept pixels: the quad on a clear image from the whole pixel left of
    // and above it, with a pixel of room for the smoothed edges.
    const int ox = static_cast<int>(std::floor(std::clamp(minX, -kFar, kFar))) - 1;
    const int oy = static_cast<int>(std::floor(std::clamp(minY, -kFar, kFar))) - 1;
    const int w = static_cast<int>(std::ceil(std::min(maxX - minX, kFar))) + 3;
    const int h = static_cast<int>(std::ceil(std::min(maxY - minY, kFar))) + 3;
    if (static_cast<long>(w) * h > kMaxTurnedPixels) {
        recorded_->Quad(clip, image, corners, map, tint, blend);
        return;
    }
    auto fixed = [](float v) { return static_cast<int32_t>(std::lround(v * 256.0f)); };
    auto bits = [](float v) {
        int32_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    const float fx = static_cast<float>(ox), fy = static_cast<float>(oy);
    std::array<int32_t, 14> shape{};
    for (int i = 0; i < 4; ++i) {
        shape[static_cast<size_t>(2 * i)] = fixed(corners[i].x - fx);
        shape[static_cast<size_t>(2 * i + 1)] = fixed(corners[i].y - fy);
    }
    shape[8] = fixed(map.s0 + map.sx * fx + map.sy * fy);
    shape[9] = fixed(map.t0 + map.tx * fx + map.ty * fy);
    shape[10] = bits(map.sx);
    shape[11] = bits(map.sy);
    shape[12] = bits(map.tx);
    shape[13] = bits(map.ty);
    auto [entry, first] = turned_.try_emplace(TurnedKey{texture, image.width(), image.height(), shape});
    TurnedImage& kept = entry->second;
    const bool stillSinceLastFrame = !first && kept.lastUsed + 1 == frame_;
    kept.lastUsed = frame_;
    if (!kept.image && stillSinceLastFrame && turnedBytes_ < kMaxTurnedBytes) {
        // Drawn over clear pixels, premultiplied: the kept pixels are what
        // the quad adds, and copying them over later gives the same colours.
        auto copy = std::make_unique<SoftwareImage>(w, h);
        RasterTarget t;
        t.pixels = copy->Row(0);
        t.stride = copy->stride();
        t.width = w;
        t.height = h;
        t.clip = {0, 0, w, h};
        SDL_FPoint local[4];
        for (int i = 0; i < 4; ++i)
            local[i] = {static_cast<float>(shape[static_cast<size_t>(2 * i)]) / 256.0f,
                        static_cast<float>(shape[static_cast<size_t>(2 * i + 1)]) / 256.0f};
        AffineMap at = map;
        at.s0 = static_cast<float>(shape[8]) / 256.0f;
        at.t0 = static_cast<float>(shape[9]) / 256.0f;
        TexturedRaster::DrawQuad(t, image, local, at, Tint{}, SDL_BLENDMODE_BLEND);
        copy->FindRuns();
        turnedBytes_ += copy->bytes();
        kept.image = std::move(copy);
    }
    if (kept.image) recorded_->Blit(clip, *kept.image, ox, oy, tint, blend);
    else recorded_->Quad(clip, image, corners, map, tint, blend);
}

void RenderDevice::DrawTexturedQuad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex q[4]) {
    if (software_ && DrawQuadInSoftware(texture, blend, q)) return;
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
    const SDL_Color c = ToSdl(color);
    if (software_) {
        FlushBatch();
        // Whole pixels as SDL's software renderer takes them.
        auto whole = [](float v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
        const SDL_Rect r{whole(rect.x), whole(rect.y), std::max(1, whole(rect.w)), std::max(1, whole(rect.h))};
        recorded_->Fill(ClipRect(), r, c, SDL_BLENDMODE_BLEND);
        return;
    }
    Flush();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &rect);
}

void RenderDevice::Clear(const SDL_Rect* rect, SDL_Color color) {
    color.a = 255;
    if (software_) {
        FlushBatch();
        const SDL_Rect whole{0, 0, width_, height_};
        recorded_->Fill(whole, rect ? *rect : whole, color, SDL_BLENDMODE_NONE);
        return;
    }
    Flush();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
    if (rect) SDL_RenderFillRect(renderer_, rect);
    else SDL_RenderClear(renderer_);
}

void RenderDevice::Flush() {
    FlushBatch();
    RunSoftware();
}

void RenderDevice::FlushBatch() {
    if (batchIndices_.empty()) return;
    const SoftwareImage* image = batchTexture_ ? ImageOf(batchTexture_) : nullptr;
    const bool ownFill = software_ && (batchTexture_ ? image && TexturedRaster::Supports(batchBlend_)
                                                     : batchBlend_ == SDL_BLENDMODE_NONE ||
                                                           batchBlend_ == SDL_BLENDMODE_BLEND ||
                                                           batchBlend_ == SDL_BLENDMODE_ADD);
    if (ownFill) {
        recorded_->Triangles(ClipRect(), image, batchVertices_.data(), batchIndices_.data(),
                          static_cast<int>(batchIndices_.size()), batchBlend_);
        trianglesDrawn_ += batchIndices_.size() / 3;
        batchVertices_.clear();
        batchIndices_.clear();
        return;
    }
    RunSoftware();  // what is recorded lands first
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
    FlushBatch();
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
            DestroyTexture(it->second.texture);
            it = sprites_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(resized_, [&](const auto& entry) { return frame_ - entry.second.lastUsed > kResizedFrames; });
    // Turned quads not drawn this frame moved or went.
    for (auto it = turned_.begin(); it != turned_.end();) {
        if (it->second.lastUsed + 1 >= frame_) {
            ++it;
            continue;
        }
        if (it->second.image) turnedBytes_ -= it->second.image->bytes();
        it = turned_.erase(it);
    }
    text_->EndFrame();
}

}  // namespace engine
