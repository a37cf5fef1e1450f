#pragma once
// An image a camera draws into instead of the screen (the camera's
// targetTexture). Each frame, before the screen, the scene renderer draws the
// cameras aimed at it, in depth order, on a software device of its size and
// copies the frame into sprite(); UI images (RawImage) and anything else that
// draws sprites then show that picture, on the screen's back end whatever it
// is. The picture keeps the last frame drawn: a camera that stops (switched
// off, destroyed) leaves its last view, and nothing drawn yet is black.
//
// A data asset ({"type": "RenderTexture", "fields": {"width": 256,
// "height": 256}}, one instance per file, shared by everything naming it)
// or made at run time. Sizes outside 1..kMaxSize are an error of the data:
// logged once and clamped.

#include <memory>

#include "engine/core/Asset.h"

namespace engine {

class RenderDevice;
class SoftwareBackend;
class Sprite;

class RenderTexture final : public Asset {
public:
    static constexpr int kMaxSize = 4096;

    RenderTexture();
    ~RenderTexture() override;

    int width = 256;   // pixels
    int height = 256;  // pixels

    // The size drawn at: width and height clamped to 1..kMaxSize.
    int pixelWidth() const;
    int pixelHeight() const;

    // The device cameras draw on, at pixelWidth() x pixelHeight() (made anew
    // when the size changes, which forgets the picture).
    RenderDevice& device();
    // Copies the device's frame into the picture.
    void Capture();
    // The last frame captured; null only when memory ran out.
    Sprite* sprite();

private:
    void Prepare();

    std::unique_ptr<RenderDevice> device_;
    SoftwareBackend* backend_ = nullptr;  // the device's
    std::unique_ptr<Sprite> sprite_;
    int madeWidth_ = 0, madeHeight_ = 0;
    int reportedWidth_ = 0, reportedHeight_ = 0;  // the bad size last logged
};

}  // namespace engine
