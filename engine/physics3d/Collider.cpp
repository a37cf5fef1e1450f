/*
 * Registers a collider with the physics world on enable and removes it on disable.
 */
#include "engine/physics3d/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/PhysicsBody.h"

namespace engine {

// Defined here because the unique_ptr members need complete types to delete.
Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::OnEnable() { Runtime::Current().GetSubsystem<Physics3DWorld>().Register(*this); }

void Collider::OnDisable() {
    // Unlike enabling, this tolerates a missing world: null skips the removal.
    if (auto* world = Runtime::Current().FindSubsystem<Physics3DWorld>()) world->Unregister(*this);
}

}  // namespace engine

using engine::Collider;

LD_COMPONENT(Collider) {
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("material", &Collider::material);
}
