#pragma once
// A box-shaped 3D collider: `size` along the object's axes, scaled by the
// object's world scale, centred at `center` in the object's local space.

#include "engine/physics3d/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};    // local units; negative values count as positive
    Vector3 center{0, 0, 0};  // local units

protected:
    ShapeKey Key() const override { return {size, center, 0, false}; }
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool movingBody) const override;
    Vector3 ShapeCenter() const override { return center; }
};

}  // namespace engine
