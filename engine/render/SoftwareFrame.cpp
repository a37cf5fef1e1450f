/*
 * Records draw calls and replays them one horizontal band of the target at a time. The public
 * calls go through Make and Add, which drop those whose rows miss the target; triangles are also
 * sorted into per-band index lists. Run draws the recorded calls into a band buffer in the order
 * they came, copies that band to the target, and finally empties the lists. Vertices are copied
 * when recorded, but images are kept by address and must live until Run. Two flags, depthDirty_
 * and depthKept_, decide whether depth survives from one Run to the next within a frame.
 */
#include "engine/render/SoftwareFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/DepthBuffer.h"
#include "engine/render/DepthVertex.h"
#include "engine/render/RasterTarget.h"
#include "engine/render/SoftwareRaster.h"

namespace engine {

namespace {

// Floors, so -0.5 gives row -1 where a bare cast would give 0. The clamp comes first because
// casting a float beyond int's range is undefined, and it leaves callers room to add or subtract a
// row.
int Row(float y) { return static_cast<int>(std::floor(std::clamp(y, -1e6f, 1e6f))); }

constexpr float kFarthest = std::numeric_limits<float>::infinity();

// n pixels to dst, around the caches where the target is aligned for it:
// the frame is written once and not read again while drawing.
void Store(uint32_t* dst, const uint32_t* src, int n) {
#if defined(__SSE2__)
    // Streaming stores fault on addresses that are not 16-byte aligned, so other rows take the
    // memcpy below. They are also weakly ordered, which is why Run ends with a fence.
    if ((reinterpret_cast<uintptr_t>(dst) & 15) == 0) {
        int i = 0;
        for (; i + 4 <= n; i += 4)
            _mm_stream_si128(reinterpret_cast<__m128i*>(dst + i),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
        // The one to three pixels left over: n = 10 streams eight and stores two here.
        for (; i < n; ++i) dst[i] = src[i];
        return;
    }
#endif
    std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(uint32_t));
}

// n copies of the farthest depth; std::fill_n of floats stays a loop of
// single stores at -O2, and a band's depth is 69,000 of them.
void FillFarthest(float* dst, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128 far = _mm_set1_ps(kFarthest);
    for (; i + 8 <= n; i += 8) {
        // Unaligned stores, since a depth clear may start at any column.
        _mm_storeu_ps(dst + i, far);
        _mm_storeu_ps(dst + i + 4, far);
    }
#endif
    for (; i < n; ++i) dst[i] = kFarthest;
}

// True also when edges coincide; right and bottom edges are compared as x + w and y + h.
bool Covers(const SDL_Rect& outer, const SDL_Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
           outer.y + outer.h >= inner.y + inner.h;
}

}  // namespace

// A null target counts as 0 x 0. The per-band index lists are sized once here, and AddTriangles
// and Run index them by band number without checking.
SoftwareFrame::SoftwareFrame(SDL_Surface* target)
    : target_(target), width_(target ? target->w : 0), height_(target ? target->h : 0) {
    bandIndices_.resize(static_cast<size_t>(Bands()));
}

SoftwareFrame::Command SoftwareFrame::Make(Kind kind, const SDL_Rect& clip, SDL_BlendMode blend,
                                           const SoftwareImage* image) {
    Command c;
    c.kind = kind;
    c.clip = clip;
    c.blend = blend;
    c.image = image;
    return c;
}

// Cuts the call's rows, both ends inclusive, to the target and the clip, then stores a copy of c.
// With height 100, a clip of 20 rows from y = 10 and a call over rows 5 to 50, rows 10 to 29
// remain. False means nothing was stored. Columns are not compared with the clip here, so a call
// off to one side is still recorded.
bool SoftwareFrame::Add(Command& c, int top, int bottom) {
    c.top = std::max({0, c.clip.y, top});
    c.bottom = std::min({height_ - 1, c.clip.y + c.clip.h - 1, bottom});
    if (c.top > c.bottom || c.clip.w <= 0) return false;
    commands_.push_back(c);
    return true;
}

// For shapes with fractional edges: 10.7 to 20.2 becomes rows 9 to 21. The int arguments below
// pick the other overload.
bool SoftwareFrame::Add(Command& c, float top, float bottom) {
    if (!(top <= bottom)) return false;  // also NaN
    // A row of slack each way: rows are filled by their pixel centres.
    return Add(c, Row(top) - 1, Row(bottom) + 1);
}

void SoftwareFrame::Fill(const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color color, SDL_BlendMode blend) {
    Command c = Make(Kind::Fill, clip, blend);
    c.rect = rect;
    c.color = color;
    // Height 0 puts the last row above the first, so Add drops the call.
    Add(c, rect.y, rect.y + rect.h - 1);
}

void SoftwareFrame::Blit(const SDL_Rect& clip, const SoftwareImage& image, int x, int y, const Tint& tint,
                         SDL_BlendMode blend) {
    // Only the image's address is kept. SoftwareBackend therefore flushes before it deletes a
    // texture, and drops its cached copies at the end of a frame only after Run.
    Command c = Make(Kind::Blit, clip, blend, &image);
    c.rect = {x, y, image.width(), image.height()};
    c.tint = tint;
    Add(c, y, y + image.height() - 1);
}

void SoftwareFrame::Quad(const SDL_Rect& clip, const SoftwareImage& image, const SDL_FPoint corners[4],
                         const AffineMap& map, const Tint& tint, SDL_BlendMode blend) {
    Command c = Make(Kind::Quad, clip, blend, &image);
    std::copy(corners, corners + 4, c.corners);
    c.map = map;
    c.tint = tint;
    float top = corners[0].y, bottom = top;
    for (int i = 1; i < 4; ++i) {
        top = std::min(top, corners[i].y);
        bottom = std::max(bottom, corners[i].y);
    }
    Add(c, top, bottom);
}

void SoftwareFrame::Triangles(const SDL_Rect& clip, const SoftwareImage* image, const SDL_Vertex* vertices,
                              const int* indices, int indexCount, SDL_BlendMode blend) {
    AddTriangles(Kind::Triangles, clip, image, vertices, indices, indexCount, blend, vertices_);
}

void SoftwareFrame::DepthTriangles(const SDL_Rect& clip, const DepthVertex* vertices, const int* indices,
                                   int indexCount, SDL_BlendMode blend) {
    if (indexCount < 3) return;
    // Set even if the triangles turn out to miss the target; the cost is at most a needless clear.
    depthDirty_ = true;
    AddTriangles(Kind::DepthTriangles, clip, nullptr, vertices, indices, indexCount, blend, depthVertices_);
}

void SoftwareFrame::ClearDepth(const SDL_Rect& rect) {
    // With no depth triangles since the last full clear or frame end, depth is already at its
    // farthest and there is nothing to record.
    if (!depthDirty_) return;
    Command c = Make(Kind::ClearDepth, rect, SDL_BLENDMODE_NONE);
    c.rect = rect;
    Add(c, rect.y, rect.y + rect.h - 1);
    // After a full clear nothing earlier matters, so Run need not carry depth over unless more
    // depth triangles follow. A partial clear leaves the flag set.
    if (Covers(rect, {0, 0, width_, height_})) depthDirty_ = false;
}

// Stores one command for the whole list, a copy of its vertices, and one index range per band.
// Commands find their range at firstRange + band, so ranges_ must grow by exactly one entry per
// band for each stored triangle command.
template <class Vertex>
void SoftwareFrame::AddTriangles(Kind kind, const SDL_Rect& clip, const SoftwareImage* image, const Vertex* vertices,
                                 const int* indices, int indexCount, SDL_BlendMode blend, std::vector<Vertex>& store) {
    if (indexCount < 3) return;
    int used = 0;
    // Vertices are copied up to the highest index used: indices 0, 2, 5 copy six.
    for (int i = 0; i < indexCount; ++i) used = std::max(used, indices[i] + 1);
    float top = vertices[indices[0]].position.y, bottom = top;
    for (int i = 0; i < indexCount; ++i) {
        top = std::min(top, vertices[indices[i]].position.y);
        bottom = std::max(bottom, vertices[indices[i]].position.y);
    }
    Command c = Make(kind, clip, blend, image);
    // Must be set before Add, which copies c into the list.
    c.firstRange = static_cast<int>(ranges_.size());
    // Leaving before anything is appended keeps the vertex store and ranges_ in step with the
    // commands.
    if (!Add(c, top, bottom)) return;
    // Indices are shifted by what earlier calls stored: with 100 vertices already there, index 2
    // becomes 102.
    const int base = static_cast<int>(store.size());
    store.insert(store.end(), vertices, vertices + used);
    const int bands = Bands();
    for (int b = 0; b < bands; ++b) {
        const int at = static_cast<int>(bandIndices_[static_cast<size_t>(b)].size());
        ranges_.push_back({at, at});
    }
    // Each triangle goes to the bands its rows reach; the two triangles of a
    // strip's quad stay together, so the fillers still see the pair.
    for (int i = 0; i + 2 < indexCount;) {
        // Matches the index pattern a b c a c d, such as 0 1 2 0 2 3, and takes six indices at
        // once; anything else advances by one triangle.
        const int n = i + 5 < indexCount && indices[i + 3] == indices[i] && indices[i + 4] == indices[i + 2] ? 6 : 3;
        float lo = vertices[indices[i]].position.y, hi = lo;
        for (int k = 1; k < n; ++k) {
            lo = std::min(lo, vertices[indices[i + k]].position.y);
            hi = std::max(hi, vertices[indices[i + k]].position.y);
        }
        if (lo <= hi) {  // not NaN
            // The same row of slack as in Add, so a triangle near a border enters both bands. With
            // bands of 32 rows, say, y from 32.4 to 40 gives bands 31 / 32 = 0 to 41 / 32 = 1. A
            // shape below the target gets first > last and is listed nowhere.
            const int first = std::max(0, (Row(lo) - 1) / kBandRows);
            const int last = std::min(bands - 1, std::max(0, Row(hi) + 1) / kBandRows);
            for (int b = first; b <= last; ++b) {
                auto& list = bandIndices_[static_cast<size_t>(b)];
                for (int k = 0; k < n; ++k) list.push_back(base + indices[i + k]);
                // Only this call appends to the lists meanwhile, so begin to end stays one
                // contiguous run.
                ranges_[static_cast<size_t>(c.firstRange + b)].end = static_cast<int>(list.size());
            }
        }
        i += n;
    }
}

// Draws the recorded calls into the target and forgets them. frameEnds also discards depth, so the
// next frame starts at the farthest; without it, depth is kept for the next Run if it is still
// dirty.
void SoftwareFrame::Run(bool frameEnds) {
    if (commands_.empty()) {
        if (frameEnds) depthKept_ = depthDirty_ = false;
        return;
    }
    // Kept depth counts as used even when no call here touches it: it must pass through the bands
    // and back, or depthKept_ would drop it below.
    bool usesDepth = depthKept_;
    for (const Command& c : commands_)
        usesDepth = usesDepth || c.kind == Kind::DepthTriangles || c.kind == Kind::ClearDepth;
    const bool keepDepth = usesDepth && depthDirty_ && !frameEnds;
    if (usesDepth) bandDepth_.resize(static_cast<size_t>(width_) * kBandRows);
    // The full-size buffer is needed only when depth outlives this Run; a frame drawn in a single
    // Run gets by with one band's worth.
    if (keepDepth) depth_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    const bool lock = SDL_MUSTLOCK(target_);
    if (lock) SDL_LockSurface(target_);
    // Taken after locking, since a surface that needs a lock has valid pixels only while locked.
    const RasterTarget frame = RasterTarget::Of(target_);
    band_.resize(static_cast<size_t>(width_) * kBandRows);
    const int bands = Bands();
    for (int b = 0; b < bands; ++b) {
        // y1 is inclusive, and the last band may be shorter than kBandRows.
        const int y0 = b * kBandRows, y1 = std::min(height_, y0 + kBandRows) - 1;
        const SDL_Rect bandRect{0, y0, width_, y1 - y0 + 1};
        // The band is drawn in a buffer of its own that stays in the cache,
        // from what the target holds unless the first call replaces it all.
        RasterTarget band = frame;
        band.pixels = band_.data();
        band.stride = width_;
        // Lets the fillers go on using the target's row numbers; the depth view gets y0 for the
        // same reason.
        band.firstRow = y0;
        const size_t bandValues = static_cast<size_t>(width_) * static_cast<size_t>(y1 - y0 + 1);
        const DepthBuffer depth{bandDepth_.data(), width_, y0};
        if (usesDepth) {
            float* kept = depth_.data() + static_cast<size_t>(y0) * static_cast<size_t>(width_);
            if (depthKept_) std::copy(kept, kept + bandValues, bandDepth_.begin());
            else FillFarthest(bandDepth_.data(), bandValues);
        }
        const Command* first = nullptr;
        for (const Command& c : commands_)
            if (c.bottom >= y0 && c.top <= y1) {
                first = &c;
                break;
            }
        // A fill without blending that covers the band, in both its rectangle and its clip,
        // overwrites all of it, so reading the old pixels is skipped. A blended fill would need
        // them.
        const bool replaced = first && first->kind == Kind::Fill && first->blend == SDL_BLENDMODE_NONE &&
                              Covers(first->rect, bandRect) && Covers(first->clip, bandRect);
        if (!replaced)
            for (int y = y0; y <= y1; ++y)
                std::memcpy(band.Row(y), frame.Row(y), static_cast<size_t>(width_) * sizeof(uint32_t));
        for (const Command& c : commands_) {
            if (c.bottom < y0 || c.top > y1) continue;
            RasterTarget t = band;
            t.Clip(c.clip);
            t.Clip(bandRect);
            if (t.empty()) continue;
            switch (c.kind) {
                case Kind::Fill: SoftwareRaster::FillRect(t, c.rect, c.color, c.blend); break;
                case Kind::Blit: TexturedRaster::Blit(t, *c.image, c.rect.x, c.rect.y, c.tint, c.blend); break;
                case Kind::Quad: TexturedRaster::DrawQuad(t, *c.image, c.corners, c.map, c.tint, c.blend); break;
                case Kind::Triangles: {
                    const Range& r = ranges_[static_cast<size_t>(c.firstRange + b)];
                    // The command's rows can span this band while none of its triangles reach it.
                    if (r.begin == r.end) break;
                    const int* idx = bandIndices_[static_cast<size_t>(b)].data() + r.begin;
                    if (c.image)
                        TexturedRaster::DrawTriangles(t, *c.image, vertices_.data(), idx, r.end - r.begin, c.blend);
                    else SoftwareRaster::FillTriangles(t, vertices_.data(), idx, r.end - r.begin, c.blend);
                    break;
                }
                case Kind::DepthTriangles: {
                    const Range& r = ranges_[static_cast<size_t>(c.firstRange + b)];
                    if (r.begin == r.end) break;
                    const int* idx = bandIndices_[static_cast<size_t>(b)].data() + r.begin;
                    SoftwareRaster::FillDepthTriangles(t, depth, depthVertices_.data(), idx, r.end - r.begin, c.blend);
                    break;
                }
                case Kind::ClearDepth: {
                    t.Clip(c.rect);
                    for (int y = t.clip.y; y < t.clip.y + t.clip.h; ++y)
                        FillFarthest(depth.Row(y) + t.clip.x, static_cast<size_t>(t.clip.w));
                    break;
                }
            }
        }
        // Also runs for bands no call touched, which get back the pixels copied from them.
        for (int y = y0; y <= y1; ++y) Store(frame.Row(y), band.Row(y), width_);
        if (keepDepth)
            std::copy_n(bandDepth_.begin(), bandValues, depth_.begin() + static_cast<ptrdiff_t>(y0) * width_);
    }
    // Set only now, because the band loop reads the old value to decide whether to load kept
    // depth.
    depthKept_ = keepDepth;
    if (frameEnds) depthDirty_ = false;
#if defined(__SSE2__)
    _mm_sfence();  // streamed stores land before anyone reads the target
#endif
    if (lock) SDL_UnlockSurface(target_);
    // Clearing keeps the vectors' capacity, so later frames seldom allocate. All of these lists
    // must be emptied together, as commands refer to the others by position.
    commands_.clear();
    vertices_.clear();
    depthVertices_.clear();
    ranges_.clear();
    for (auto& list : bandIndices_) list.clear();
}

}  // namespace engine
