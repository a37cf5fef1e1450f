#pragma once
// A kick pickup: the car touching it is kicked backwards along its own axis
// (an impulse of -thrust times its right direction), with a pulse, the sound
// "Q" and an impact effect at the car; then the pickup goes. A touch by a
// car collider whose own object has no 2D body does nothing.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class BlueRaward : public engine::Behaviour {
public:
    static constexpr std::int64_t kVibrationMs = 15;
    static constexpr float kEffectLifetime = 3.0f;

    bool called = false;
    float thrust = 3.0f;                             // the kick's impulse
    engine::Ref<engine::GameObject> ImpactParticle;  // effect spawned at the car

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
