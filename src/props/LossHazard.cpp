/*
 * Forwards a hazard's LevelLost to the current GameManager and registers it by name so Invoke can
 * find it.
 */
#include "src/props/LossHazard.h"

#include "engine/core/TypeBuilder.h"
#include "src/game/GameManager.h"
#include "src/game/SceneRefs.h"

LD_COMPONENT(LossHazard) { t.Method("LevelLost", &LossHazard::LevelLost); }

void LossHazard::LevelLost() {
    if (GameManager* game = Required(LD_STATIC_FIELD(GameManager, instance))) game->LevelLost();
}
