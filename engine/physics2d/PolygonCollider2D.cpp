/*
 * Keeps the outline, exposes it to scene data and passes it, with the offset, to the shape
 * builder.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

LD_COMPONENT(PolygonCollider2D) { PolygonCollider2D::Reflect(t); }

void PolygonCollider2D::Reflect(TypeBuilder<PolygonCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("points", &PolygonCollider2D::points_);
}

bool PolygonCollider2D::SetPoints(const std::vector<Vector2>& points) {
    if (points.size() < 3) return false;
    points_ = points;
    // Only marks the shapes stale; the next sync rebuilds them.
    MarkShapeDirty();
    return true;
}

void PolygonCollider2D::BuildShapes(ShapeBuilder2D& builder) const { builder.AddPolygon(points_, offset()); }

}  // namespace engine
