/*
 * Registers the 2D physics components, asset and enum types with a TypeRegistry, after the core
 * types.
 */
#include "engine/physics2d/Physics2DTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/ConstantForce2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

// Makes the DefinePhysics2DTypes function called below; a type left out of this list is not
// registered by it.
LD_DEFINE_TYPES(DefinePhysics2DTypes, BoxCollider2D, CircleCollider2D, Collider2D, ConstantForce2D, EdgeCollider2D,
                PhysicsMaterial2D, PolygonCollider2D, RigidbodyType2D, ForceMode2D, RigidbodyConstraints2D,
                Rigidbody2D);

void RegisterPhysics2DTypes(TypeRegistry& registry) {
    // Core types go in first, ahead of the physics types.
    RegisterCoreTypes(registry);
    DefinePhysics2DTypes(registry);
}

}  // namespace engine
