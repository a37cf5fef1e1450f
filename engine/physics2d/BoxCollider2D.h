#pragma once
// A box collider, axis-aligned in its object's own coordinates: `size`
// around `offset`, its corners rounded by `edgeRadius` (which adds to it).

#include "engine/physics2d/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float radius);

    static void Reflect(TypeBuilder<BoxCollider2D>& t);

protected:
    void BuildShapes(ShapeBuilder2D& builder) const override;

private:
    Vector2 size_{1, 1};
    float edgeRadius_ = 0;
};

}  // namespace engine
