/*
 * Lists the reflected types of the 3D physics library and registers them, after the core types, in
 * the registry it is given.
 */
#include "engine/physics3d/Physics3DTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/MeshCollider.h"
#include "engine/physics3d/PhysicMaterial.h"
#include "engine/physics3d/Rigidbody.h"

namespace engine {

LD_DEFINE_TYPES(DefinePhysics3DTypes, BoxCollider, Collider, MeshCollider, PhysicMaterialCombine, PhysicMaterial,
                CollisionDetectionMode, RigidbodyConstraints, Rigidbody);

void RegisterPhysics3DTypes(TypeRegistry& registry) {
    // Core types go first, so they are already in the registry when the physics types are defined.
    RegisterCoreTypes(registry);
    DefinePhysics3DTypes(registry);
}

}  // namespace engine
