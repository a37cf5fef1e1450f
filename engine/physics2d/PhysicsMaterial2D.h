#pragma once
// Surface properties of 2D colliders, shared as a data asset:
//   {"type": "PhysicsMaterial2D", "fields": {"friction": 0.4, "bounciness": 0}}
// Friction mixes as the square root of the product of the two surfaces,
// bounciness as the larger of the two. Colliders read the values when they
// build their shapes; a changed value reaches a collider when its shapes are
// rebuilt (any change to the collider, or assigning the material again).

#include "engine/core/Asset.h"

namespace engine {

class PhysicsMaterial2D final : public Asset {
public:
    float friction = 0.4f;    // 0 and up
    float bounciness = 0.0f;  // 0 (no bounce) to 1 (keeps all speed)
};

}  // namespace engine
