/*
 * Combines one surface property of two touching materials, and describes the material and its
 * combine rules to the reflection system, so that data can name them. Combine keeps no state and
 * depends on the numeric order of the enumerators.
 */
#include "engine/physics3d/PhysicMaterial.h"

#include <algorithm>

#include "engine/core/TypeBuilder.h"

namespace engine {

float PhysicMaterial::Combine(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB) {
    // The larger enumerator decides for both sides: 0.6 with Average and 0.2 with Minimum picks
    // Minimum and gives 0.2, while two Average surfaces give 0.4.
    switch (std::max(ruleA, ruleB)) {
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Average: break;
    }
    return (a + b) * 0.5f;
}

}  // namespace engine

using engine::PhysicMaterial;
using engine::PhysicMaterialCombine;

LD_ENUM(PhysicMaterialCombine, {{"Average", PhysicMaterialCombine::Average},
                                {"Minimum", PhysicMaterialCombine::Minimum},
                                {"Multiply", PhysicMaterialCombine::Multiply},
                                {"Maximum", PhysicMaterialCombine::Maximum}});

LD_ASSET_TYPE(PhysicMaterial) {
    t.Field("dynamicFriction", &PhysicMaterial::dynamicFriction);
    t.Field("staticFriction", &PhysicMaterial::staticFriction);
    t.Field("bounciness", &PhysicMaterial::bounciness);
    t.Field("frictionCombine", &PhysicMaterial::frictionCombine);
    t.Field("bounceCombine", &PhysicMaterial::bounceCombine);
}
