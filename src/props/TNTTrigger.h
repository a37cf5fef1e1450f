#pragma once
// A TNT zone: once the car is driving, the car or the drawn line in it sets
// it off, also when the touch has lasted since before. It explodes where the
// touch is, blows away every object of AllObjectsToDisable (each with an
// explosion of its own), wrecks and freezes the car, and the level is lost
// 1 s later.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/props/LossHazard.h"

class TNTTrigger : public LossHazard {
public:
    static constexpr float kLostDelay = 1.0f;

    std::vector<engine::Ref<engine::GameObject>> AllObjectsToDisable;  // scene data
    float shakeSec = 0.5f;
    float vibrato = 0.25f;
    bool called = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    void Blow(engine::Collider2D& other);
    void BlowAway();
};
