#pragma once
// The glide level's start: the player's drawn glider hangs in place (its body
// kinematic) until StartGlide, bound to the start button, lets it fall with
// continuous collision detection and turns on the rear-view display and the
// side camera that follow the glide.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/Rigidbody.h"

namespace Voxquill {

class GlideLevelDrawController : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _player;  // carries the 3D rigid body
    engine::Ref<engine::GameObject> _playerBackCamRenderTexture;
    engine::Ref<engine::GameObject> _sideCam;

    // Releases the player: a dynamic body, swept every step so a fast fall
    // cannot pass through a thin obstacle; then shows the two views. A player
    // already gone (won or lost) is left alone.
    void StartGlide();

    const engine::Ref<engine::Rigidbody>& playerRigidBody() const { return _playerRigidBody; }

    void Awake() override;

private:
    engine::Ref<engine::Rigidbody> _playerRigidBody;
};

}  // namespace Voxquill
