#pragma once
// Moves its object back and forth between the positions of a and b, on game
// time: one sweep a second at speed 1. The end points are read every frame,
// so moving ends are followed; with faceMovementDirection the object turns
// half round about the vertical axis while it moves left.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class PingPongMove : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> a;  // scene data: the two end points
    engine::Ref<engine::Transform> b;
    float speed = 1.0f;
    engine::Vector3 lastPos{0.0f};  // position in the previous frame
    bool faceMovementDirection = false;

    // The fraction of the way from a to b at game time `seconds`.
    static float Sweep(float seconds, float speed);

    void Start() override;
    void Update() override;
};
