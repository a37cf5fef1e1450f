/*
 * Sets off one blast for the car or a line inside the trigger in the drive phase. Blow checks the
 * gates and fills the Wreck; Run then makes the explosion and schedules the loss, calling BlowAway
 * in between to clear the listed objects.
 */
#include "src/props/TNTTrigger.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "src/game/GameManager.h"
#include "src/props/PropRules.h"
#include "src/props/Wreck.h"

LD_COMPONENT(TNTTrigger) {
    t.Base<LossHazard>();
    t.Field("AllObjectsToDisable", &TNTTrigger::AllObjectsToDisable);
    t.Field("shakeSec", &TNTTrigger::shakeSec);
    t.Field("vibrato", &TNTTrigger::vibrato);
    t.Field("called", &TNTTrigger::called);
}

void TNTTrigger::OnTriggerEnter2D(engine::Collider2D& other) { Blow(other); }

void TNTTrigger::OnTriggerStay2D(engine::Collider2D& other) { Blow(other); }

void TNTTrigger::Blow(engine::Collider2D& other) {
    if (called || !props::IsCarOrLine(other.gameObject()) || !props::InDrivePhase()) return;
    Wreck wreck = Wreck::Blast(shakeSec, vibrato);
    // This is the position of the touching object's transform, not a computed contact point.
    wreck.explosion = other.transform().position();
    wreck.freezesCar = true;
    wreck.lostDelay = kLostDelay;
    // BlowAway runs inside Run, after the car is frozen and before LevelLost is scheduled.
    wreck.Run(*this, [this] { BlowAway(); });
    called = true;
}

void TNTTrigger::BlowAway() {
    GameManager* game = props::Game();
    if (!game) return;
    for (const auto& ref : AllObjectsToDisable) {
        engine::GameObject* object = ref.get();
        if (!object) continue;
        props::SpawnEffect(LD_FIELD(*game, ExplPrefab), object->transform().position(), Wreck::kExplosionLifetime);
        object->SetActive(false);
    }
}
