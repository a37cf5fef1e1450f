#pragma once
// An open chain of segments through `points` (object coordinates, shifted by
// `offset`). With an edgeRadius it is a solid thick line of that half
// thickness, with mass on a dynamic body; with none it is a thin edge.

#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace engine {

class EdgeCollider2D final : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    // Replaces every point; false (and nothing changes) for fewer than two.
    bool SetPoints(const std::vector<Vector2>& points);
    int pointCount() const { return static_cast<int>(points_.size()); }
    int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float radius);

    static void Reflect(TypeBuilder<EdgeCollider2D>& t);

protected:
    void BuildShapes(ShapeBuilder2D& builder) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    float edgeRadius_ = 0;
};

}  // namespace engine
