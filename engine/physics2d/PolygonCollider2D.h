#pragma once
// A closed outline for level geometry: convex or not, wound either way, in
// object coordinates shifted by `offset`. Concave outlines are cut into
// triangles; an outline that crosses itself gets no shape (and a warning).

#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    // Replaces the outline; false (and nothing changes) for fewer than three points.
    bool SetPoints(const std::vector<Vector2>& points);

    static void Reflect(TypeBuilder<PolygonCollider2D>& t);

protected:
    void BuildShapes(ShapeBuilder2D& builder) const override;

private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
