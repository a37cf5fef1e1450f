#pragma once
// A circle collider of `radius` around `offset`. An object may carry several
// (a drawn line carries one at each of its points).

#include "engine/physics2d/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    static void Reflect(TypeBuilder<CircleCollider2D>& t);

protected:
    void BuildShapes(ShapeBuilder2D& builder) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
