/*
 * Each frame Update turns game time into a fraction through Sweep and places the object that far
 * between a and b. The position comes from the clock, not from accumulated steps, so uneven frame
 * times cause no drift.
 */
#include "src/props/PingPongMove.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "src/game/SceneRefs.h"

LD_COMPONENT(PingPongMove) {
    t.Field("a", &PingPongMove::a);
    t.Field("b", &PingPongMove::b);
    t.Field("speed", &PingPongMove::speed);
    t.Field("lastPos", &PingPongMove::lastPos);
    t.Field("faceMovementDirection", &PingPongMove::faceMovementDirection);
}

float PingPongMove::Sweep(float seconds, float speed) {
    // At speed 0.5, 3 s gives 1.5, which folds back to 0.5: halfway along the return.
    return engine::Mathf::Clamp01(engine::Mathf::PingPong(seconds * speed, 1.0f));
}

void PingPongMove::Start() {
    lastPos = transform().position();
    // Reported once; without both ends the object stays where it is.
    Required(LD_FIELD(*this, a));
    Required(LD_FIELD(*this, b));
}

void PingPongMove::Update() {
    if (!a || !b) return;
    const float t = Sweep(engine::Time::time(), speed);
    const engine::Vector3 from = a->position();
    const engine::Vector3 position = from + t * (b->position() - from);
    transform().SetPosition(position);
    if (!faceMovementDirection) return;
    // Equal x counts as not moving left, so a still or vertical move faces unrotated.
    transform().SetLocalRotation(lastPos.x > position.x
                                     ? engine::QuaternionAngleAxis(180.0f, engine::Vector3(0.0f, 1.0f, 0.0f))
                                     : engine::QuaternionIdentity());
    lastPos = position;
}
