#pragma once
// Surface properties of 3D colliders: friction and bounciness, and how two
// touching surfaces combine them. A data asset shared by any number of
// colliders; a collider without one uses the defaults below.
//
// Bullet has a single Coulomb friction coefficient that holds a resting body
// and brakes a sliding one alike, so `dynamicFriction` is the one used;
// `staticFriction` is kept with the data for tools and future solvers.

#include "engine/core/Asset.h"

namespace engine {

// When both surfaces ask for different rules, the higher one wins:
// Maximum > Multiply > Minimum > Average.
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

class PhysicMaterial : public Asset {
public:
    float dynamicFriction = 0.6f;  // >= 0
    float staticFriction = 0.6f;   // >= 0
    float bounciness = 0.0f;       // 0 (no bounce) to 1 (keeps all speed)
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // Combines one property of two surfaces under their combine rules.
    static float Combine(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB);
};

}  // namespace engine
