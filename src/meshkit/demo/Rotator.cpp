/*
 * Turns the object by a fixed angle each physics step: axis (0, 1, 0), force 90 and a step of 0.02
 * s give 1.8 degrees about y.
 */
#include "src/meshkit/demo/Rotator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

using Voxquill::Rotator;

LD_COMPONENT_NAMED(Rotator, "Voxquill.Rotator") {
    t.Field("_rotateAxis", &Rotator::_rotateAxis);
    t.Field("_rotateForce", &Rotator::_rotateForce);
}

namespace Voxquill {

void Rotator::FixedUpdate() { transform().Rotate(_rotateAxis * (_rotateForce * engine::Time::fixedDeltaTime())); }

}  // namespace Voxquill
