/*
 * Spawns a grid of pixel objects and applies the brush to those whose centres lie in reach.
 * Initialize must run first, since it sets the grid size and spawns the pixels. The brush methods
 * change pixel flags and mark the pixels dirty, and Update refreshes the marked ones once per
 * frame. FinishDrawing turns the painted flags into a byte grid and stops detection, which
 * ClearCanvas or another Initialize starts again.
 */
#include "src/meshkit/drawers/SpritePixelDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

using Voxquill::SpritePixelDrawer;

LD_COMPONENT_NAMED(SpritePixelDrawer, "Voxquill.SpritePixelDrawer") {
    t.Base<Voxquill::PixelDrawer>();
    t.Field("_pointPrefab", &SpritePixelDrawer::_pointPrefab);
}

namespace Voxquill {

void SpritePixelDrawer::Initialize(PixelDrawerData data) {
    _pixelSize = data.PixelSize;
    _pixelsInRowAmount = data.PixelsInRowAmount;
    _columnsAmount = data.ColumnsAmount;
    // The pixels are children of this root, so they go with it.
    if (pixelsRoot) engine::Destroy(pixelsRoot.get());
    _isDetectingNow = true;
    SpawnPixelObjects();
}

void SpritePixelDrawer::SpawnPixelObjects() {
    // These lists hold indices into the old pixels and must be emptied together with them.
    _pixels.clear();
    highlighted_.clear();
    dirty_.clear();
    const engine::Vector3 canvas = transform().position();
    origin_ = {canvas.x, canvas.y};

    engine::GameObject* root = engine::GameObject::Create("Pixels");
    root->transform().SetPositionAndRotation(canvas, transform().rotation());
    root->transform().SetParent(&transform(), true);
    pixelsRoot = root;

    const float s = _pixelSize;
    const int h = std::max(_columnsAmount, 0), w = std::max(_pixelsInRowAmount, 0);
    _pixels.reserve(static_cast<size_t>(h) * static_cast<size_t>(w));
    float rowOffset = 0.0f;
    for (int r = 0; r < h; ++r, rowOffset += s) {
        float columnOffset = 0.0f;
        for (int c = 0; c < w; ++c, columnOffset += s) {
            if (!_pointPrefab) continue;
            // Centres sit half a pixel in from the canvas position, which is the grid's corner:
            // with s = 0.5 and canvas.x = 2, column 3 lies at 2 + 0.25 + 1.5 = 3.75. Rows grow
            // towards +y.
            const engine::Vector3 at{canvas.x + s / 2 + columnOffset, canvas.y + s / 2 + rowOffset, canvas.z};
            engine::GameObject* go = engine::Instantiate(*_pointPrefab, at, engine::Quaternion{1, 0, 0, 0});
            SpritePixel* pixel = go->GetComponent<SpritePixel>();
            if (pixel) pixel->Initialize({static_cast<float>(r), static_cast<float>(c)});
            // The scale is set before parenting, which keeps the world pose, so a pixel's edge is
            // meant in world units.
            go->transform().SetLocalScale({s, s, s});
            go->transform().SetParent(&root->transform(), true);
            go->layer = gameObject().layer;
            // A template without a SpritePixel still takes a slot, which keeps index r * w + c
            // true for the others.
            _pixels.emplace_back(pixel);
        }
    }
    reachStamp_.assign(_pixels.size(), 0);
    // Has to be sized before the loop below, because MarkDirty indexes it.
    isDirty_.assign(_pixels.size(), 0);
    // The template's colour shows until the first refresh.
    for (int i = 0; i < static_cast<int>(_pixels.size()); ++i) MarkDirty(i);
}

// Calls visit with the index and pixel of each cell whose centre is within the brush radius plus
// half a pixel. The brush methods share it, so they agree on what is in reach.
template <class F>
void SpritePixelDrawer::ForEachInReach(engine::Vector3 point, float distance, F&& visit) {
    const float reach = distance + _pixelSize / 2;
    const int w = _pixelsInRowAmount, h = _columnsAmount;
    // Written as a negation so that a NaN reach is refused too. The size test protects the r * w +
    // c indexing, and without a template there are no pixels to visit.
    if (!(reach >= 0) || _pixels.empty() || _pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return;
    int c0 = 0, c1 = w - 1, r0 = 0, r1 = h - 1;
    if (_pixelSize > 0 && std::isfinite(reach)) {
        // Candidate cells from the bounding box, one cell wider each side so
        // that rounding in the spawned positions never drops a pixel; the
        // exact test below decides.
        auto span = [&](float p, float o, int n, int& lo, int& hi) {
            // With pixel size 1, origin 0, p = 4.2 and reach 1, first is 2.7 and last is 4.7, so
            // lo = 1 and hi = 6. The exact test then keeps cells 3 and 4, whose centres are 3.5
            // and 4.5.
            const float first = (p - reach - o - _pixelSize / 2) / _pixelSize;
            const float last = (p + reach - o - _pixelSize / 2) / _pixelSize;
            // The limits n and -1 lie just outside the grid, so a brush wholly beside it gives lo
            // > hi and the loops do not run.
            lo = static_cast<int>(std::clamp(std::floor(first) - 1.0f, 0.0f, static_cast<float>(n)));
            hi = static_cast<int>(std::clamp(std::ceil(last) + 1.0f, -1.0f, static_cast<float>(n - 1)));
        };
        span(point.x, origin_.x, w, c0, c1);
        span(point.y, origin_.y, h, r0, r1);
    }
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const int i = r * w + c;
            SpritePixel* pixel = _pixels[static_cast<size_t>(i)].get();
            if (!pixel) continue;
            // The distance includes z, so a point off the canvas plane reaches fewer pixels.
            const engine::Vector3 d = pixel->PointPosition() - point;
            if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= reach) visit(i, *pixel);
        }
}

void SpritePixelDrawer::PaintNearPoints(engine::Vector3 point, float distance) {
    if (!_isDetectingNow) return;
    ForEachInReach(point, distance, [&](int i, SpritePixel& p) {
        p.SetPainted(true);
        MarkDirty(i);
    });
}

void SpritePixelDrawer::EraseNearPoints(engine::Vector3 point, float distance) {
    if (!_isDetectingNow) return;
    ForEachInReach(point, distance, [&](int i, SpritePixel& p) {
        // The erased colour shows only until the next Update, which gives the pixel its detected
        // or undetected colour.
        p.SetPainted(false);
        MarkDirty(i);
    });
}

void SpritePixelDrawer::HighlightNearPoints(engine::Vector3 point, float distance) {
    // Every pixel's flag becomes whether it is in reach: set the reached
    // ones, then clear those highlighted before and not reached now.
    ++stamp_;
    std::vector<int> now;
    ForEachInReach(point, distance, [&](int i, SpritePixel& p) {
        reachStamp_[static_cast<size_t>(i)] = stamp_;
        if (!p.IsHighlighted()) {
            p.SetHighlighted(true);
            MarkDirty(i);
        }
        now.push_back(i);
    });
    for (int i : highlighted_) {
        // Comparing stamps tells whether this call reached the pixel without searching the new
        // list.
        if (reachStamp_[static_cast<size_t>(i)] == stamp_) continue;
        if (SpritePixel* p = _pixels[static_cast<size_t>(i)].get()) {
            p->SetHighlighted(false);
            MarkDirty(i);
        }
    }
    highlighted_ = std::move(now);
}

// Raises one of two events: the grid if at least one pixel is painted, otherwise the failure
// message. The painted flags are left set.
void SpritePixelDrawer::FinishDrawing() {
    _isDetectingNow = false;
    ByteGrid grid(std::max(_columnsAmount, 0), std::max(_pixelsInRowAmount, 0));
    bool any = false;
    for (const auto& ref : _pixels) {
        const SpritePixel* p = ref.get();
        if (!p || !p->IsPainted()) continue;
        const engine::Vector2 index = p->IndexInArray();
        // The index was stored as (row, column), so x is the row here.
        grid.at(static_cast<int>(index.x), static_cast<int>(index.y)) = 1;
        any = true;
    }
    if (any) DrawFinished.Raise(grid);
    else DrawFinishFailed.Raise("Created null data");
}

void SpritePixelDrawer::ClearCanvas() {
    _isDetectingNow = true;
    for (int i = 0; i < static_cast<int>(_pixels.size()); ++i)
        if (SpritePixel* p = _pixels[static_cast<size_t>(i)].get(); p && p->IsPainted()) {
            // Reset clears only the flag; the mark lets the next Update change the colour.
            p->Reset();
            MarkDirty(i);
        }
}

void SpritePixelDrawer::Hide() {
    // ClearCanvas turns detection back on but does not make the object active again.
    _isDetectingNow = false;
    gameObject().SetActive(false);
}

void SpritePixelDrawer::Update() {
    // While detection is off the marks are kept, and they are handled once it resumes.
    if (!_isDetectingNow) return;
    for (int i : dirty_) {
        isDirty_[static_cast<size_t>(i)] = 0;
        if (SpritePixel* p = _pixels[static_cast<size_t>(i)].get()) p->UpdateView();
    }
    dirty_.clear();
}

void SpritePixelDrawer::MarkDirty(int index) {
    // The flag keeps each index in dirty_ at most once, however many brush calls touch the pixel
    // in a frame.
    if (isDirty_[static_cast<size_t>(index)]) return;
    isDirty_[static_cast<size_t>(index)] = 1;
    dirty_.push_back(index);
}

}  // namespace Voxquill
