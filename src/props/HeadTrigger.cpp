/*
 * Turns the first ground contact of the trigger into a car crash, unless the level is already won.
 */
#include "src/props/HeadTrigger.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "src/props/PropRules.h"
#include "src/props/Wreck.h"

LD_COMPONENT(HeadTrigger) {
    t.Base<LossHazard>();
    t.Field("called", &HeadTrigger::called);
}

void HeadTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (called || props::LevelWon() || !other.gameObject().CompareTag("Ground")) return;
    Wreck wreck = Wreck::Crash(kVibrationMs);
    wreck.explosion = props::CarPosition();
    wreck.freezesCar = true;
    wreck.lostDelay = kLostDelay;
    wreck.Run(*this);
    // Later ground contacts return early, so one rollover causes one crash.
    called = true;
}
