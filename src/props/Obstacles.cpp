/*
 * Turns a trigger or solid contact with the car into a single crash. Both callbacks filter for the
 * car and meet in Crash, which fills a Wreck, runs it and sets called so that later contacts do
 * nothing.
 */
#include "src/props/Obstacles.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "src/props/PropRules.h"
#include "src/props/Wreck.h"

LD_COMPONENT(Obstacles) {
    t.Base<LossHazard>();
    t.Field("called", &Obstacles::called);
}

void Obstacles::OnTriggerEnter2D(engine::Collider2D& other) {
    if (props::IsCar(other.gameObject())) Crash(false);
}

void Obstacles::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject && props::IsCar(*collision.gameObject)) Crash(true);
}

void Obstacles::Crash(bool solid) {
    if (called) return;
    const engine::Transform* parent = transform().parent();
    // Zero makes Run skip the pulse, so a solid crash does not vibrate.
    Wreck wreck = Wreck::Crash(solid ? 0 : kTriggerVibrationMs);
    wreck.explosion = (parent ? *parent : transform()).position();
    wreck.freezesCar = solid;
    wreck.lostDelay = kLostDelay;
    wreck.Run(*this);
    called = true;
}
