/*
 * Crashes the car once when it enters the trigger: the handler fills a Wreck with the position of
 * the car's collider, runs it, then sets called against repeats.
 */
#include "src/props/OutOfBounds.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "src/props/PropRules.h"
#include "src/props/Wreck.h"

LD_COMPONENT(OutOfBounds) {
    t.Base<LossHazard>();
    t.Field("called", &OutOfBounds::called);
}

void OutOfBounds::OnTriggerEnter2D(engine::Collider2D& other) {
    if (called || !props::IsCar(other.gameObject())) return;
    Wreck wreck = Wreck::Crash(kVibrationMs);
    wreck.explosion = other.transform().position();
    wreck.freezesCar = true;
    wreck.lostDelay = kLostDelay;
    wreck.Run(*this);
    called = true;
}
