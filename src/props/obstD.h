#pragma once
// A 3D blow-up obstacle: the car (tag "Player") colliding with it is
// destroyed and a copy of the blow-up effect appears at HitPos.
//
// Two seconds later the scene's own effect object is switched off; the copy
// is left alone and goes with the scene at the next reload.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class obstD : public engine::Behaviour {
public:
    static constexpr float kEffectOffDelay = 2.0f;

    engine::Ref<engine::GameObject> BlowParticle;  // scene data: the blow-up effect
    engine::Ref<engine::GameObject> HitPos;        // scene data: where the copy appears

    // Deactivates BlowParticle; invoked by name after a blow-up.
    void objDes();

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
