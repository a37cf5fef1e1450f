/*
 * Keeps a constant force off until cfEnable is called, and reloads the level on R. Start fetches
 * the force that cfEnable later uses, so the call has to come after Start, which would otherwise
 * switch the force off again.
 */
#include "src/props/EnableConstantForce2D.h"

#include "engine/core/Scene.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics2d/ConstantForce2D.h"
#include "src/game/SceneRefs.h"

// The line drawer reaches this type by its registered name and "cfEnable".
LD_COMPONENT(EnableConstantForce2D) {
    t.Field("cf", &EnableConstantForce2D::cf);
    t.Method("cfEnable", &EnableConstantForce2D::cfEnable);
    t.Method("RestartLevel", &EnableConstantForce2D::RestartLevel);
}

void EnableConstantForce2D::Start() {
    // Replaces whatever the scene stored in cf.
    cf = GetComponent<engine::ConstantForce2D>();
    if (engine::ConstantForce2D* force = Required(LD_FIELD(*this, cf))) force->SetEnabled(false);
}

void EnableConstantForce2D::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::R)) RestartLevel();
}

void EnableConstantForce2D::cfEnable() {
    if (engine::ConstantForce2D* force = Required(LD_FIELD(*this, cf))) force->SetEnabled(true);
}

void EnableConstantForce2D::RestartLevel() {
    // Loading by the active scene's own build index restarts whichever level is running.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}
