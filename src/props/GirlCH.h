#pragma once
// A girl character who must not be hit: during the drive, the car, the line
// or an obstacle colliding with her knocks her down ("KO", lying collider),
// stops and freezes the car, and the level is lost 2 s later. Her mood
// follows the attempt: "Happy" once the level is won, "Sad" once the car's
// model is gone while in game.

#include "engine/core/Ref.h"
#include "src/props/LossHazard.h"

namespace engine {
class Animator;
class Collider2D;
}  // namespace engine

class GirlCH : public LossHazard {
public:
    static constexpr float kLostDelay = 2.0f;

    engine::Ref<engine::Animator> anim;  // bools "Happy", "Sad", "KO"
    engine::Ref<engine::Collider2D> F;   // standing shape
    engine::Ref<engine::Collider2D> S;   // knocked-down shape
    bool called = false;                 // has been knocked down

    // Clears the three mood bools.
    void SetAllFalse();

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;

private:
    void Hit(const engine::Collision2D& collision);
    void Mood(const char* name);
};
