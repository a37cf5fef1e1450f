#pragma once
// A trigger over the car's roof: touching the ground means the car has
// turned over, so it crashes and freezes and the level is lost 1 s later.
// It sits on the car itself, outside the model that the crash hides.

#include <cstdint>

#include "src/props/LossHazard.h"

class HeadTrigger : public LossHazard {
public:
    static constexpr float kLostDelay = 1.0f;
    static constexpr std::int64_t kVibrationMs = 15;

    bool called = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
