#pragma once
// A coins pickup: the car touching it adds a random bonus in [min, max) to
// the level's pending reward (paid only by a win), with a sound, a pulse and
// a reward effect, and the pickup goes. However many car colliders touch it
// at once, it pays once.

#include <cstdint>

#include "engine/core/Behaviour.h"

class x2Reward : public engine::Behaviour {
public:
    static constexpr std::int64_t kVibrationMs = 15;
    static constexpr float kEffectLifetime = 2.0f;

    int min = 50;   // smallest bonus
    int max = 100;  // bonus bound, exclusive
    bool called = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void Collect(const engine::GameObject& other);
};
