#pragma once
// A polyline of world or local positions drawn as a strip facing the camera:
// width blends from startWidth to endWidth and colour follows colorGradient
// along the line's length; numCapVertices rounds the ends and
// numCornerVertices the joins. In a camera that draws meshes the line is
// depth-tested with them (it hides behind them and they behind it);
// elsewhere it draws in order, like a sprite.

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class LineTextureMode { Stretch, Tile, DistributePerSegment, RepeatPerSegment };
enum class LineAlignment { View, TransformZ };

class LineRenderer final : public Renderer {
public:
    // The points (scene data "positions"); the operations below are the
    // checked way to change them.
    std::vector<Vector3> positions;
    // True: positions are world points. False: points in the object's space.
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Gradient colorGradient;
    int numCapVertices = 0;
    int numCornerVertices = 0;
    // Stored for code that sets them.
    LineTextureMode textureMode = LineTextureMode::Stretch;
    LineAlignment alignment = LineAlignment::View;
    bool generateLightingData = false;
    Ref<Material> sharedMaterial;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with copies of the last point (or zeros), or cuts the tail.
    void SetPositionCount(int count);
    // Out-of-range indices log an error and change nothing.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points);
    const std::vector<Vector3>& GetPositions() const { return positions; }

    // Both ends of the gradient, as a two-key gradient.
    Color startColor() const { return colorGradient.Evaluate(0.0f); }
    Color endColor() const { return colorGradient.Evaluate(1.0f); }
    void SetColors(const Color& start, const Color& end);

    // The positions in world space.
    std::vector<Vector3> WorldPositions() const;
    // Colour of the point at `fraction` (0..1) of the line's length,
    // material included.
    Color ColorAtFraction(float fraction) const;

    void Render(const RenderContext& context) const override;
    Bounds bounds() const override;

private:
    void SplitAtGradientKeys(std::vector<Vector3>& viewPoints, std::vector<float>& along, float total) const;
};

}  // namespace engine
