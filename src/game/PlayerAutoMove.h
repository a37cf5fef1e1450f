#pragma once
// The car's motor: once the line is finished the car moves right at the
// level's speed while physics lets it fall, tip and collide; too long moving
// slowly in physical terms (5 s in all, never refilled) loses the level.
//
// The motor writes the position in every physics step and never sets a
// velocity, so the body's velocity measures only what the simulation does
// (falling, sliding, being pushed); that is what the stall test reads.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody2D;
}

class PlayerAutoMove : public engine::Behaviour {
public:
    // At or below this speed (world units per second) a frame counts as stalled.
    static constexpr float kStallSpeed = 3.0f;

    float movementSpeed = 0.0f;  // world units per second; the level's speedVar
    bool go = false;
    engine::Ref<engine::Rigidbody2D> rb;  // fetched from this object before the first frame
    float speed = 0.0f;                   // the body's speed measured in the last frame
    float timeLeft = 5.0f;                // stall budget in seconds

    // Starts the car; called by the line drawer when the line is finished.
    void AMEnable();
    // Reloads the active scene at the end of this frame.
    void RestartLevel();

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
};
