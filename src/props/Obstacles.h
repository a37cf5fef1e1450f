#pragma once
// A block or spikes the car must not touch: the car entering its trigger or
// colliding with it crashes (the explosion at the obstacle's parent object)
// and the level is lost 2 s later. It has no gate: it acts while drawing too.
//
// A trigger crash leaves the car's body moving; a solid one freezes it. An
// obstacle is expected under a parent; without one it explodes at itself.

#include <cstdint>

#include "src/props/LossHazard.h"

class Obstacles : public LossHazard {
public:
    static constexpr float kLostDelay = 2.0f;
    static constexpr std::int64_t kTriggerVibrationMs = 30;

    bool called = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void Crash(bool solid);
};
