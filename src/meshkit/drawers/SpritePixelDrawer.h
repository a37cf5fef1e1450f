#pragma once
// The sprite canvas: H rows of W square pixels, each a copy of the pixel
// template, laid out along the world axes from the canvas's position.
//
// A pixel is within reach of the brush when the 3D distance from its centre
// (recorded at spawn) to the brush point is at most distance + s/2. The
// outcome is that of testing every pixel on every call, but only the pixels
// in the brush's bounding box on the spawned grid are tested, and the
// per-frame refresh gives a colour only to pixels whose flags or colour
// changed since the last refresh: a frame costs the brush's area, not the
// canvas's.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/meshkit/drawers/PixelDrawer.h"
#include "src/meshkit/drawers/SpritePixel.h"

namespace Voxquill {

class SpritePixelDrawer : public PixelDrawer {
public:
    engine::Ref<engine::GameObject> _pointPrefab;

    void Initialize(PixelDrawerData data) override;
    void SpawnPixelObjects() override;
    void PaintNearPoints(engine::Vector3 point, float distance) override;
    void EraseNearPoints(engine::Vector3 point, float distance) override;
    void HighlightNearPoints(engine::Vector3 point, float distance) override;
    void FinishDrawing() override;
    void ClearCanvas() override;
    void Hide() override;

    void Update() override;

    bool isDetectingNow() const { return _isDetectingNow; }
    const std::vector<engine::Ref<SpritePixel>>& pixels() const { return _pixels; }
    engine::Ref<engine::GameObject> pixelsRoot;

private:
    // Visits, in list order, every pixel within reach of the brush.
    template <class F>
    void ForEachInReach(engine::Vector3 point, float distance, F&& visit);
    void MarkDirty(int index);

    std::vector<engine::Ref<SpritePixel>> _pixels;
    int _pixelsInRowAmount = 0;
    int _columnsAmount = 0;
    float _pixelSize = 1.0f;
    bool _isDetectingNow = false;

    engine::Vector2 origin_{0, 0};      // canvas position when the pixels were spawned
    std::vector<int> highlighted_;      // pixels whose highlighted flag is set
    std::vector<uint32_t> reachStamp_;  // per pixel: the highlight call that last reached it
    uint32_t stamp_ = 0;
    std::vector<int> dirty_;  // pixels whose view may differ from the last refresh
    std::vector<uint8_t> isDirty_;
};

}  // namespace Voxquill
