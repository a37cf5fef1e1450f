#pragma once
// A fail zone for 3D levels: the car (tag "Player") colliding with it
// restarts the level by reloading the scene, without the loss flow.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Lfail : public engine::Behaviour {
public:
    // Scene data shared with LFin and GameStart; the fail zone leaves them alone.
    engine::Ref<engine::GameObject> StartUI;
    engine::Ref<engine::GameObject> EndUI;

    // Reloads the active scene by its build index (at the end of this frame).
    void Restart();

    void OnCollisionEnter(const engine::Collision& collision) override;
};
