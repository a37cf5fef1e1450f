/*
 * Feeds a rounded box to the collider machinery: the size, the edge radius and the base's offset
 * go to the shape builder. Both setters mark the shape dirty on each call, even for an unchanged
 * value.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

LD_COMPONENT(BoxCollider2D) { BoxCollider2D::Reflect(t); }

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
    t.Base<Collider2D>();
    t.Field("size", &BoxCollider2D::size_);
    t.Field("edgeRadius", &BoxCollider2D::edgeRadius_);
}

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    MarkShapeDirty();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
    edgeRadius_ = radius;
    MarkShapeDirty();
}

void BoxCollider2D::BuildShapes(ShapeBuilder2D& builder) const { builder.AddBox(offset(), size_, edgeRadius_); }

}  // namespace engine
