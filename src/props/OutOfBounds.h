#pragma once
// A zone below and beside a level: the car entering its trigger crashes where
// it came in, freezes there, and the level is lost 1 s later.

#include <cstdint>

#include "src/props/LossHazard.h"

class OutOfBounds : public LossHazard {
public:
    static constexpr float kLostDelay = 1.0f;
    static constexpr std::int64_t kVibrationMs = 30;

    bool called = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
