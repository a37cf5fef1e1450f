/*
 * Decides the glide's outcome from the name of the object whose trigger the player leaves. Both
 * outcomes go through Finish, where finished_ lets only the first one act.
 */
#include "src/meshkit/demo/PlayerGlideController.h"

#include "engine/core/Instantiate.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics3d/Collider.h"

using Voxquill::PlayerGlideController;

LD_COMPONENT_NAMED(PlayerGlideController, "Voxquill.PlayerGlideController") {
    t.Field("_winnerText", &PlayerGlideController::_winnerText);
    t.Field("_loseText", &PlayerGlideController::_loseText);
}

namespace Voxquill {

void PlayerGlideController::OnTriggerExit(engine::Collider& other) {
    // The match is exact: an object renamed in the scene no longer ends the glide.
    const std::string& name = other.gameObject().name;
    if (name == "Flag Finish") Finish(_winnerText);
    else if (name == "Spike Block") Finish(_loseText);
}

void PlayerGlideController::Finish(const engine::Ref<engine::GameObject>& message) {
    if (finished_) return;
    finished_ = true;
    engine::Destroy(&gameObject());
    if (message) message->SetActive(true);
}

}  // namespace Voxquill
