#pragma once
// Spins its object about its own axes: every physics step it turns by the
// Euler angles `_rotateAxis` x `_rotateForce` x the step time, in degrees.
// The demo scenes enable it on a finished result to show it from all sides.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Voxquill {

class Rotator : public engine::Behaviour {
public:
    engine::Vector3 _rotateAxis{0, 1, 0};
    float _rotateForce = 0;

    void FixedUpdate() override;
};

}  // namespace Voxquill
