/*
 * Turns a surface or another image into premultiplied ARGB pixels with a clear rim, then derives
 * the tables that fillers use to skip or shortcut pixels. FromSurface and Resized both build a
 * blank image, write it through Row and finish with FindRuns. FindRuns rebuilds the runs and the
 * content rectangle from the pixels and drops the block table, which Blocks makes again when next
 * asked. Pixels written later need another FindRuns, or these tables still describe the old ones.
 */
#include "engine/render/SoftwareImage.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/PixelBlend.h"

namespace engine {

namespace {

// The source pixels that make output pixel i along one axis, and their weights.
struct Taps {
    int first = 0;
    // Weight k belongs to source pixel first + k; the weights sum to 1 within rounding, so a flat
    // area keeps its colour.
    std::vector<float> weights;
};

std::vector<Taps> AxisTaps(int in, int out, bool flip) {
    std::vector<Taps> taps(static_cast<size_t>(out));
    const double ratio = static_cast<double>(in) / out;
    for (int o = 0; o < out; ++o) {
        const int i = flip ? out - 1 - o : o;
        Taps& t = taps[static_cast<size_t>(o)];
        if (ratio <= 1.0) {
            // Growing: a tent between the two nearest pixel centres.
            const double p = (i + 0.5) * ratio - 0.5;
            // floor, not a plain cast, because p is negative at the near edge: 2 pixels grown to 4
            // give p = -0.25 for i = 0, so j = -1 and f = 0.75.
            const int j = static_cast<int>(std::floor(p));
            const float f = static_cast<float>(p - j);
            const int j0 = std::clamp(j, 0, in - 1), j1 = std::clamp(j + 1, 0, in - 1);
            t.first = j0;
            // At an edge both neighbours clamp to the same pixel and there is one weight. front
            // and back are then the same element, so adding, not assigning, brings it to 1 (0.25 +
            // 0.75 above).
            t.weights.assign(static_cast<size_t>(j1 - j0 + 1), 0.0f);
            t.weights.front() += 1.0f - f;
            t.weights.back() += f;
        } else {
            // Shrinking: the average over the pixel's footprint.
            const double a = i * ratio, b = (i + 1) * ratio;
            // 3 pixels shrunk to 2 have ratio 1.5: output 0 covers [0, 1.5) and weighs pixels 0
            // and 1 by 2/3 and 1/3. The min stops a b rounded just above the size from taking in a
            // pixel past the end.
            const int j0 = static_cast<int>(std::floor(a)), j1 = std::min(in, static_cast<int>(std::ceil(b)));
            t.first = j0;
            for (int j = j0; j < j1; ++j)
                t.weights.push_back(
                    static_cast<float>((std::min(b, j + 1.0) - std::max(a, static_cast<double>(j))) / ratio));
        }
    }
    return taps;
}

}  // namespace

// Sizes below 1 become 1. The rim adds two to each dimension: 3 x 2 pixels take 5 x 4, with Row(0)
// at index 6. All row offsets start at 0, so every row has no runs until FindRuns.
SoftwareImage::SoftwareImage(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      stride_(width_ + 2),
      pixels_(static_cast<size_t>(stride_) * static_cast<size_t>(height_ + 2), 0u),
      rowRuns_(static_cast<size_t>(height_) + 1, 0u) {}

std::unique_ptr<SoftwareImage> SoftwareImage::FromSurface(SDL_Surface* surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return nullptr;
    // A surface already in this format is read in place; a converted copy is ours and is freed
    // below.
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    auto image = std::make_unique<SoftwareImage>(argb->w, argb->h);
    const bool lock = SDL_MUSTLOCK(argb);
    if (lock) SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // The pitch is in bytes and may include padding, so rows are stepped in bytes before the
        // cast.
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<ptrdiff_t>(y) * argb->pitch);
        uint32_t* dst = image->Row(y);
        for (int x = 0; x < argb->w; ++x) {
            const uint32_t p = src[x], a = p >> 24;
            dst[x] = a == 255 ? p
                     : a == 0 ? 0u
                              : PixelBlend::Premultiply((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, a);
        }
    }
    if (lock) SDL_UnlockSurface(argb);
    if (argb != surface) SDL_FreeSurface(argb);
    image->FindRuns();
    return image;
}

std::unique_ptr<SoftwareImage> SoftwareImage::Resized(int width, int height, bool flipX, bool flipY) const {
    width = std::max(1, width);
    height = std::max(1, height);
    const std::vector<Taps> across = AxisTaps(width_, width, flipX), down = AxisTaps(height_, height, flipY);
    // Across first, into floats, then down.
    std::vector<float> mid(static_cast<size_t>(width) * static_cast<size_t>(height_) * 4);
    for (int y = 0; y < height_; ++y) {
        const uint32_t* src = Row(y);
        float* out = &mid[static_cast<size_t>(y) * static_cast<size_t>(width) * 4];
        for (int x = 0; x < width; ++x, out += 4) {
            const Taps& t = across[static_cast<size_t>(x)];
            float acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const uint32_t p = src[t.first + static_cast<int>(k)];
                const float w = t.weights[k];
                // Channel c sits at bit 8 * c, so acc runs blue, green, red, alpha.
                for (int c = 0; c < 4; ++c) acc[c] += w * static_cast<float>((p >> (8 * c)) & 0xFF);
            }
            std::copy(acc, acc + 4, out);
        }
    }
    auto image = std::make_unique<SoftwareImage>(width, height);
    for (int y = 0; y < height; ++y) {
        const Taps& t = down[static_cast<size_t>(y)];
        uint32_t* dst = image->Row(y);
        for (int x = 0; x < width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const float* p = &mid[(static_cast<size_t>(t.first) + k) * static_cast<size_t>(width) * 4 +
                                      static_cast<size_t>(x) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += t.weights[k] * p[c];
            }
            auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
            // Alpha is rounded first because it caps the colours: alpha rounded to 0 gives a
            // wholly zero pixel, and none can equal kMixed.
            const uint32_t a = byte(acc[3]);
            // Rounding must not leave a colour above its alpha.
            const uint32_t r = std::min(a, byte(acc[2])), g = std::min(a, byte(acc[1])), b = std::min(a, byte(acc[0]));
            dst[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    image->FindRuns();
    return image;
}

const uint32_t* SoftwareImage::Blocks() const {
    if (blocks_.empty()) {
        blocks_.assign(pixels_.size(), kMixed);
        for (int y = 0; y < height_; ++y) {
            // The last column and row compare against the clear rim, so a visible pixel there
            // stays kMixed.
            const uint32_t *r0 = Row(y), *r1 = Row(y + 1);
            uint32_t* out = blocks_.data() + (r0 - pixels_.data());
            for (int x = 0; x < width_; ++x)
                if (r0[x] == r0[x + 1] && r0[x] == r1[x] && r0[x] == r1[x + 1]) out[x] = r0[x];
        }
    }
    // Valid until the next FindRuns, which empties the table.
    return blocks_.data() + (Row(0) - pixels_.data());
}

void SoftwareImage::FindRuns() {
    blocks_.clear();
    runs_.clear();
    for (int y = 0; y < height_; ++y) {
        // Noted before the row's runs are added, so a wholly clear row has equal start and end
        // offsets.
        rowRuns_[static_cast<size_t>(y)] = static_cast<uint32_t>(runs_.size());
        const uint32_t* row = Row(y);
        int x = 0;
        while (x < width_) {
            const uint32_t a = row[x] >> 24;
            if (a == 0) {
                ++x;
                continue;
            }
            // A run also ends where opacity changes: alphas 0, 255, 255, 128, 0 give [1, 3) opaque
            // and [3, 4) partly clear.
            const bool opaque = a == 255;
            const int begin = x;
            while (x < width_ && (row[x] >> 24) != 0 && ((row[x] >> 24) == 255) == opaque) ++x;
            runs_.push_back({begin, x, opaque});
        }
    }
    // The closing offset lets Runs read y + 1 for the last row too.
    rowRuns_[static_cast<size_t>(height_)] = static_cast<uint32_t>(runs_.size());
    // Starts inside out, so an image without runs keeps x0 >= x1 and gets the empty rectangle.
    int x0 = width_, x1 = 0, y0 = height_, y1 = 0;
    for (int y = 0; y < height_; ++y) {
        const auto runs = Runs(y);
        if (runs.empty()) continue;
        // Runs go left to right, so the first and last bound the row.
        x0 = std::min(x0, runs.front().begin);
        x1 = std::max(x1, runs.back().end);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
    content_ = x0 < x1 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{0, 0, 0, 0};
}

}  // namespace engine
