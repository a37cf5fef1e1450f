/*
 * Looks up the player's 3D rigid body once in Awake and keeps it for StartGlide, which switches it
 * to dynamic and shows the two views. If the player or its body is not there, Awake logs an error
 * and StartGlide still turns on the views.
 */
#include "src/meshkit/demo/GlideLevelDrawController.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeBuilder.h"

using Voxquill::GlideLevelDrawController;

LD_COMPONENT_NAMED(GlideLevelDrawController, "Voxquill.GlideLevelDrawController") {
    t.Field("_player", &GlideLevelDrawController::_player);
    t.Field("_playerBackCamRenderTexture", &GlideLevelDrawController::_playerBackCamRenderTexture);
    t.Field("_sideCam", &GlideLevelDrawController::_sideCam);
    t.Method("StartGlide", &GlideLevelDrawController::StartGlide);
}

namespace Voxquill {

void GlideLevelDrawController::Awake() {
    if (!_player) {
        engine::Debug::LogError("GlideLevelDrawController._player is not set");
        return;
    }
    _playerRigidBody = _player->GetComponent<engine::Rigidbody>();
    if (!_playerRigidBody)
        engine::Debug::LogError("GlideLevelDrawController: the player \"" + _player->name +
                                "\" has no 3D rigid body to release");
}

void GlideLevelDrawController::StartGlide() {
    if (_playerRigidBody) {
        // Nothing here makes the body kinematic beforehand: the scene has to set that for the
        // player to hang until now.
        _playerRigidBody->isKinematic = false;
        _playerRigidBody->collisionDetectionMode = engine::CollisionDetectionMode::ContinuousDynamic;
        // A sleeping body is not simulated, so it is woken to start falling.
        _playerRigidBody->WakeUp();
    }
    if (_playerBackCamRenderTexture) _playerBackCamRenderTexture->SetActive(true);
    if (_sideCam) _sideCam->SetActive(true);
}

}  // namespace Voxquill
