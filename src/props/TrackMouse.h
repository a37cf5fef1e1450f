#pragma once
// A crosshair that follows the pointer in place of the system cursor; "Fire1"
// shoots: a bullet hole is left on the collider under the crosshair (layers
// "Target", "Decoy" and "Background"), drawn just above the hit sprite and
// carried with it, and gone after 5 s.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"

class TrackMouse : public engine::Behaviour {
public:
    static constexpr float kHoleLifetime = 5.0f;

    engine::Ref<engine::GameObject> bulletHole;  // scene data: mark left by a shot
    engine::LayerMask hitLayeMask;               // layers that can be shot, set before the first frame

    void Start() override;
    void Update() override;

private:
    void Shoot();
};
