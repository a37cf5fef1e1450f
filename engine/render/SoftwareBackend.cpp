#include "engine/render/SoftwareBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/SoftwareFrame.h"
#include "engine/render/SoftwareImage.h"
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

// The fillers blend textures by BLEND and ADD, untextured triangles by NONE
// too; nothing in the engine asks for SDL's other modes, which draw as BLEND.
SDL_BlendMode Supported(SDL_BlendMode blend, bool textured) {
    if (blend == SDL_BLENDMODE_ADD || blend == SDL_BLENDMODE_BLEND) return blend;
    if (blend == SDL_BLENDMODE_NONE && !textured) return blend;
    return SDL_BLENDMODE_BLEND;
}

}  // namespace

struct SoftwareBackend::Image final : Texture {
    explicit Image(std::unique_ptr<SoftwareImage> i) : Texture(i->width(), i->height()), image(std::move(i)) {}
    std::unique_ptr<SoftwareImage> image;
};

SoftwareBackend::SoftwareBackend(int width, int height) { MakeFrame(width, height); }

SoftwareBackend::~SoftwareBackend() {
    recorded_.reset();
    if (frame_) SDL_FreeSurface(frame_);
}

bool SoftwareBackend::MakeFrame(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!frame) {
        error_ = std::string("software frame: ") + SDL_GetError();
        return false;
    }
    recorded_.reset();
    if (frame_) SDL_FreeSurface(frame_);
    frame_ = frame;
    width_ = width;
    height_ = height;
    clip_ = {0, 0, width, height};
    recorded_ = std::make_unique<SoftwareFrame>(frame_);
    return true;
}

void SoftwareBackend::Resize(int width, int height) {
    if (frame_ && std::max(1, width) == width_ && std::max(1, height) == height_) return;
    Flush();
    MakeFrame(width, height);
}

Texture* SoftwareBackend::MakeTexture(SDL_Surface* surface) {
    auto image = SoftwareImage::FromSurface(surface);
    return image ? new Image(std::move(image)) : nullptr;
}

void SoftwareBackend::DestroyTexture(Texture* texture) {
    if (!texture) return;
    if (recorded_ && !recorded_->empty()) Flush();  // recorded calls may draw its image
    std::erase_if(resized_, [&](const auto& entry) { return std::get<0>(entry.first) == texture; });
    for (auto it = turned_.begin(); it != turned_.end();) {
        if (std::get<0>(it->first) != texture) {
            ++it;
            continue;
        }
        if (it->second.image) turnedBytes_ -= it->second.image->bytes();
        it = turned_.erase(it);
    }
    delete texture;
}

const SoftwareImage* SoftwareBackend::ImageOf(const Texture* texture) {
    return texture ? static_cast<const Image*>(texture)->image.get() : nullptr;
}

const SoftwareImage* SoftwareBackend::Resized(const Texture* texture, const SoftwareImage& image, int width, int height,
                                              bool flipX, bool flipY) {
    if (width == image.width() && height == image.height() && !flipX && !flipY) return &image;
    if (width <= 0 || height <= 0 || static_cast<long>(width) * height > kMaxResizedPixels) return nullptr;
    ResizedImage& entry = resized_[ResizedKey{texture, width, height, flipX, flipY}];
    entry.lastUsed = frameCount_;
    if (!entry.image) entry.image = image.Resized(width, height, flipX, flipY);
    return entry.image.get();
}

void SoftwareBackend::Triangles(const Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int,
                                const int* indices, int indexCount) {
    if (!recorded_) return;
    recorded_->Triangles(clip_, ImageOf(texture), vertices, indices, indexCount, Supported(blend, texture != nullptr));
}

void SoftwareBackend::DepthTriangles(const DepthVertex* vertices, int, const int* indices, int indexCount,
                                     SDL_BlendMode blend) {
    if (!recorded_) return;
    recorded_->DepthTriangles(clip_, vertices, indices, indexCount, Supported(blend, false));
}

bool SoftwareBackend::Quad(const Texture* texture, SDL_BlendMode blend, const SDL_Vertex q[4]) {
    if (!recorded_ || !TexturedRaster::Supports(blend)) return false;
    const SoftwareImage* image = ImageOf(texture);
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

    const SDL_Color color = q[0].color;
    // Upright quads cover whole pixels, so unscaled copies stay exact.
    const int w = static_cast<int>(std::lround(std::min(l1, kFar))),
              h = static_cast<int>(std::lround(std::min(l2, kFar)));
    const float cx = (q[0].position.x + q[2].position.x) * 0.5f, cy = (q[0].position.y + q[2].position.y) * 0.5f;
    if (upright && (std::fabs(cx) - l1 > kFar || std::fabs(cy) - l2 > kFar)) return true;  // nowhere near the target
    const int x = static_cast<int>(std::lround(std::clamp(cx - static_cast<float>(w) * 0.5f, -kFar, kFar)));
    const int y = static_cast<int>(std::lround(std::clamp(cy - static_cast<float>(h) * 0.5f, -kFar, kFar)));
    if (!texture) {
        recorded_->Fill(clip_, {x, y, w, h}, color, blend);
        return true;
    }
    if (upright) {
        // Image rows run down the target unless v or the edge turn them.
        const bool flipX = (e1.x < 0) != (u1 < u0), flipY = (e2.y > 0) != (v1 > v0);
        if (const SoftwareImage* copy = Resized(texture, *image, w, h, flipX, flipY)) {
            recorded_->Blit(clip_, *copy, x, y, Tint::Of(color), blend);
            return true;
        }
    }
    // Turned: sampled from a copy at the drawn size, as a scaled blit would.
    const SoftwareImage* src = Resized(texture, *image, w, h, false, false);
    if (!src) src = image;
    // Target point p = q0 + a e1 + b e2; u runs from u0 to u1 with a, v with b.
    const float det = e1.x * e2.y - e1.y * e2.x;
    const float ax = e2.y / det, ay = -e2.x / det, bx = -e1.y / det, by = e1.x / det;
    const float a0 = -(q[0].position.x * ax + q[0].position.y * ay),
                b0 = -(q[0].position.x * bx + q[0].position.y * by);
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
    DrawTurned(texture, *src, corners, map, color, blend);
    return true;
}

void SoftwareBackend::DrawTurned(const Texture* texture, const SoftwareImage& image, const SDL_FPoint corners[4],
                                 const AffineMap& map, SDL_Color color, SDL_BlendMode blend) {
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
        recorded_->Quad(clip_, image, corners, map, tint, blend);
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
    const bool stillSinceLastFrame = !first && kept.lastUsed + 1 == frameCount_;
    kept.lastUsed = frameCount_;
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
    if (kept.image) recorded_->Blit(clip_, *kept.image, ox, oy, tint, blend);
    else recorded_->Quad(clip_, image, corners, map, tint, blend);
}

void SoftwareBackend::FillRect(const SDL_FRect& rect, SDL_Color color) {
    if (!recorded_) return;
    // Whole pixels as SDL's software renderer takes them.
    auto whole = [](float v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
    const SDL_Rect r{whole(rect.x), whole(rect.y), std::max(1, whole(rect.w)), std::max(1, whole(rect.h))};
    recorded_->Fill(clip_, r, color, SDL_BLENDMODE_BLEND);
}

void SoftwareBackend::Clear(const SDL_Rect& rect, SDL_Color color) {
    if (!recorded_) return;
    const SDL_Rect whole{0, 0, width_, height_};
    recorded_->Fill(whole, rect, color, SDL_BLENDMODE_NONE);
}

void SoftwareBackend::ClearDepth(const SDL_Rect& rect) {
    if (recorded_) recorded_->ClearDepth(rect);
}

void SoftwareBackend::Flush() {
    if (recorded_) recorded_->Run();
}

void SoftwareBackend::EndFrame() {
    if (recorded_) recorded_->Run(true);
    ++frameCount_;
    std::erase_if(resized_, [&](const auto& entry) { return frameCount_ - entry.second.lastUsed > kResizedFrames; });
    // Turned quads not drawn this frame moved or went.
    for (auto it = turned_.begin(); it != turned_.end();) {
        if (it->second.lastUsed + 1 >= frameCount_) {
            ++it;
            continue;
        }
        if (it->second.image) turnedBytes_ -= it->second.image->bytes();
        it = turned_.erase(it);
    }
}

}  // namespace engine
