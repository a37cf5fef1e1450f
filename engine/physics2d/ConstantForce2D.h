#pragma once
// A force, a force in the body's own axes and a torque applied to the
// Rigidbody2D of the same object on every physics step while this component
// is enabled (and the body dynamic). Disabled, it applies nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Physics2DWorld;

class ConstantForce2D final : public Behaviour {
public:
    Vector2 force{0, 0};          // world axes, newtons
    Vector2 relativeForce{0, 0};  // the body's axes, newtons
    float torque = 0;             // newton-metres, counter-clockwise

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2DWorld;
    Physics2DWorld* world_ = nullptr;
    size_t index_ = 0;
};

}  // namespace engine
