#pragma once
// The glide's outcome, on the player: leaving the finish flag's trigger wins,
// leaving a spike block's loses; either way the player is removed and the
// matching message shown. Other triggers are scenery. The first outcome
// stands: removing the player ends its other trigger contacts too, and those
// late exits change nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace Voxquill {

class PlayerGlideController : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _winnerText;
    engine::Ref<engine::GameObject> _loseText;

    void OnTriggerExit(engine::Collider& other) override;

private:
    void Finish(const engine::Ref<engine::GameObject>& message);

    bool finished_ = false;
};

}  // namespace Voxquill
