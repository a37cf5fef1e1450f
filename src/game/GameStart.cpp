#include "src/game/GameStart.h"

#include "engine/core/TypeBuilder.h"
#include "src/game/SceneRefs.h"

LD_COMPONENT(GameStart) {
    t.Field("StartUI", &GameStart::StartUI);
    t.Field("EndUI", &GameStart::EndUI);
}

void GameStart::Start() {
    SetActive(StartUI, true, "GameStart.StartUI");
    SetActive(EndUI, false, "GameStart.EndUI");
}
