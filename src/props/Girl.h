#pragma once
// A heart-popping girl: after timeLeft seconds (5 by default) her hearts
// start (their particle systems wait, not playing on awake) and she pops them
// in every frame, restarting from the top every tween filed under the
// particle systems of HeartsParticles.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Girl : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> ConfettisParticles;  // kept for the scene; unused
    std::vector<engine::Ref<engine::GameObject>> HeartsParticles;     // objects with particle systems
    float timeLeft = 5.0f;                                            // seconds until the hearts start

    void PopHearts();

    void Update() override;
};
