#pragma once
// A TNT crate: once the car is driving, the car or the drawn line touching it
// blows it up. The car is wrecked wherever it is (the explosion at the car),
// the camera shakes, the crate's sprite goes, and the level is lost 2 s later.
//
// A touch while the line is still being drawn does nothing. A trigger touch
// leaves the car's body moving; a solid one freezes it.

#include "src/props/LossHazard.h"

class TNT : public LossHazard {
public:
    static constexpr float kLostDelay = 2.0f;

    float shakeSec = 0.5f;  // camera shake, seconds
    float vibrato = 0.25f;  // camera shake strength, world units
    bool called = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void Blow(const engine::GameObject& other, bool solid);
};
