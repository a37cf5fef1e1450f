/*
 * Supplies one circle, centred on the base's offset, as the collider's outline. SetRadius marks
 * the shape dirty on each call, even when the value is unchanged.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

LD_COMPONENT(CircleCollider2D) { CircleCollider2D::Reflect(t); }

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeDirty();
}

void CircleCollider2D::BuildShapes(ShapeBuilder2D& builder) const { builder.AddCircle(offset(), radius_); }

}  // namespace engine
