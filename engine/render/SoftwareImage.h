#pragma once
// A texture as the software fillers read it: 32-bit ARGB with premultiplied
// alpha, so bilinear sampling never bleeds the colour of clear pixels into
// edges. One clear pixel around the image lets 2 x 2 samples at the rim read
// without bounds checks. Each row also lists its runs of opaque and of
// partly clear pixels, so copies skip clear pixels and move opaque ones
// whole.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <SDL_rect.h>

struct SDL_Surface;

namespace engine {

class SoftwareImage {
public:
    // Pixels [begin, end) of a row, all opaque or all partly clear.
    struct Run {
        int begin, end;
        bool opaque;
    };

    // Clear pixels.
    SoftwareImage(int width, int height);
    // A copy of the surface in any format; null when SDL cannot convert it.
    static std::unique_ptr<SoftwareImage> FromSurface(SDL_Surface* surface);
    // The image resampled to width x height (mirrored on request): box
    // averages where it shrinks, bilinear where it grows, edges clamped.
    std::unique_ptr<SoftwareImage> Resized(int width, int height, bool flipX, bool flipY) const;

    int width() const { return width_; }
    int height() const { return height_; }
    size_t bytes() const { return pixels_.size() * sizeof(uint32_t); }
    // Row y; y may be -1 or height() and x -1 or width(): clear pixels.
    const uint32_t* Row(int y) const { return pixels_.data() + static_cast<ptrdiff_t>(y + 1) * stride_ + 1; }
    uint32_t* Row(int y) { return pixels_.data() + static_cast<ptrdiff_t>(y + 1) * stride_ + 1; }
    int stride() const { return stride_; }

    // The pixels that are not clear in row y, left to right.
    std::span<const Run> Runs(int y) const {
        return {runs_.data() + rowRuns_[static_cast<size_t>(y)], runs_.data() + rowRuns_[static_cast<size_t>(y) + 1]};
    }
    // To be called after the pixels change.
    void FindRuns();
    // The smallest rectangle holding every pixel that is not clear; empty
    // (w = 0) for a clear image.
    const SDL_Rect& content() const { return content_; }

    // For bilinear sampling: at the offset of pixel (x, y), for x and y in
    // 0 .. size - 1, the value of pixels (x, y) to (x + 1, y + 1) when all
    // four are the same, else kMixed; indexed like Row(0). Made on first use,
    // as only turned quads sample this way.
    static constexpr uint32_t kMixed = 1;  // no premultiplied pixel: colour above alpha
    const uint32_t* Blocks() const;

private:
    int width_, height_, stride_;
    std::vector<uint32_t> pixels_;
    std::vector<Run> runs_;
    std::vector<uint32_t> rowRuns_;  // height + 1 offsets into runs_
    SDL_Rect content_{0, 0, 0, 0};
    mutable std::vector<uint32_t> blocks_;
};

}  // namespace engine
