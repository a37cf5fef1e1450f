/*
 * Turns a list of points into one segment shape for each neighbouring pair, rebuilt at the next
 * physics sync after a setter marks the shape dirty.
 */
#include "engine/physics2d/EdgeCollider2D.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

LD_COMPONENT(EdgeCollider2D) { EdgeCollider2D::Reflect(t); }

void EdgeCollider2D::Reflect(TypeBuilder<EdgeCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("points", &EdgeCollider2D::points_);
    t.Field("edgeRadius", &EdgeCollider2D::edgeRadius_);
}

bool EdgeCollider2D::SetPoints(const std::vector<Vector2>& points) {
    if (points.size() < 2) return false;
    points_ = points;
    MarkShapeDirty();
    return true;
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
    edgeRadius_ = radius < 0 ? 0 : radius;
    MarkShapeDirty();
}

void EdgeCollider2D::BuildShapes(ShapeBuilder2D& builder) const {
    // Writing i + 1 < size keeps an empty list from wrapping below zero; three points give two
    // segments.
    for (size_t i = 0; i + 1 < points_.size(); ++i)
        builder.AddSegment(points_[i] + offset(), points_[i + 1] + offset(), edgeRadius_);
}

}  // namespace engine
