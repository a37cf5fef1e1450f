#pragma once
// A stick man who must not be hurt: he stands frozen until the car starts,
// then falls and moves with physics; an obstacle hitting him freezes the car
// and loses the level at once.

#include "src/props/LossHazard.h"

class StickManObst : public LossHazard {
public:
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
