/*
 * Sets the opening visibility of a level's two screens, once, in Start.
 */
#include "src/game/GameStart.h"

#include "engine/core/TypeBuilder.h"
#include "src/game/SceneRefs.h"

LD_COMPONENT(GameStart) {
    t.Field("StartUI", &GameStart::StartUI);
    t.Field("EndUI", &GameStart::EndUI);
}

void GameStart::Start() {
    SetActive(LD_FIELD(*this, StartUI), true);
    SetActive(LD_FIELD(*this, EndUI), false);
}
