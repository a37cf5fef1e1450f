/*
 * Trigger and solid touches both lead to Blow, which wants the car or a line and InDrivePhase,
 * then fills a blast Wreck and runs it. The called flag is set only by a real blast, so touches
 * turned away earlier leave the crate armed.
 */
#include "src/props/TNT.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/props/PropRules.h"
#include "src/props/Wreck.h"

LD_COMPONENT(TNT) {
    t.Base<LossHazard>();
    t.Field("shakeSec", &TNT::shakeSec);
    t.Field("vibrato", &TNT::vibrato);
    t.Field("called", &TNT::called);
}

void TNT::OnTriggerEnter2D(engine::Collider2D& other) { Blow(other.gameObject(), false); }

void TNT::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject) Blow(*collision.gameObject, true);
}

void TNT::Blow(const engine::GameObject& other, bool solid) {
    if (called || !props::IsCarOrLine(other) || !props::InDrivePhase()) return;
    Wreck wreck = Wreck::Blast(shakeSec, vibrato);
    wreck.explosion = props::CarPosition();
    wreck.freezesCar = solid;
    wreck.lostDelay = kLostDelay;
    // Hides the sprite and not the whole object, which still has the delayed LevelLost to receive.
    wreck.Run(*this, [this] {
        if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
    });
    called = true;
}
