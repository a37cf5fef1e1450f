#pragma once
// A helicopter's rotor noise: "Chopper" starts once, as soon as play begins,
// and is stopped in every frame once the level is won or lost.

#include "engine/core/Behaviour.h"

class Helicopter : public engine::Behaviour {
public:
    bool called = false;  // the sound has been started

    void Update() override;
};
