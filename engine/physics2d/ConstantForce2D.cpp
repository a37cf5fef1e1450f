#include "engine/physics2d/ConstantForce2D.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

LD_COMPONENT(ConstantForce2D) {
    t.Field("force", &ConstantForce2D::force);
    t.Field("relativeForce", &ConstantForce2D::relativeForce);
    t.Field("torque", &ConstantForce2D::torque);
}

void ConstantForce2D::OnEnable() { Physics2DWorld::Current().AddForce(*this); }

void ConstantForce2D::OnDisable() {
    if (world_) world_->RemoveForce(*this);
}

}  // namespace engine
