#pragma once
// A force, a force in the body's own axes and a torque applied to the
// Rigidbody2D of the same object on every physics step while this component
// is enabled (and the body dynamic). Disabled, it applies nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/SlotId.h"

namespace engine {

class Physics2DWorld;

class ConstantForce2D final : public Behaviour {
public:
    Vector2 force{0, 0};          // world axes, newtons
    Vector2 relativeForce{0, 0};  // the body's axes, newtons
    float torque = 0;             // newton-metres, counter-clockwise

    void OnEnable() override;
    void OnDisable() override;

    // The world is going away before this component: hold nothing of it.
    void ForgetWorld();

private:
    Physics2DWorld* world_ = nullptr;
    SlotId id_;
};

}  // namespace engine
