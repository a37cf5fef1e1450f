/*
 * Registers the component with the current physics world on enable and withdraws it on disable. A
 * non-null world_ marks it as registered, so enabling twice adds it once, and after ForgetWorld a
 * disable removes nothing.
 */
#include "engine/physics2d/ConstantForce2D.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

LD_COMPONENT(ConstantForce2D) {
    t.Field("force", &ConstantForce2D::force);
    t.Field("relativeForce", &ConstantForce2D::relativeForce);
    t.Field("torque", &ConstantForce2D::torque);
}

void ConstantForce2D::OnEnable() {
    if (world_) return;
    Physics2DWorld& world = Physics2DWorld::Current();
    id_ = world.AddForce(*this);
    world_ = &world;
}

void ConstantForce2D::OnDisable() {
    if (world_) world_->RemoveForce(id_);
    ForgetWorld();
}

void ConstantForce2D::ForgetWorld() {
    world_ = nullptr;
    id_ = {};
}

}  // namespace engine
