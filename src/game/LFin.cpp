/*
 * Swaps the level's two screens when the car reaches the trigger.
 */
#include "src/game/LFin.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "src/game/SceneRefs.h"

LD_COMPONENT(LFin) {
    t.Field("StartUI", &LFin::StartUI);
    t.Field("EndUI", &LFin::EndUI);
}

void LFin::OnTriggerEnter2D(engine::Collider2D& other) {
    // No flag is kept: a second entry repeats the swap and ends in the same state.
    if (!other.gameObject().CompareTag("Player")) return;
    engine::Debug::Log("End Triggered", this);
    SetActive(LD_FIELD(*this, StartUI), false);
    SetActive(LD_FIELD(*this, EndUI), true);
}
