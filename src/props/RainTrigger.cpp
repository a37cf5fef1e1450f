/*
 * Releases one set of falling copies when the car or a line is inside the trigger during the
 * drive. Enter and Stay both feed Rain, which checks its gates, hides TriggerObj, spawns a copy at
 * each spawn point that is set, and then sets called.
 */
#include "src/props/RainTrigger.h"

#include "engine/core/Instantiate.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "src/game/SceneRefs.h"
#include "src/props/PropRules.h"

LD_COMPONENT(RainTrigger) {
    t.Field("called", &RainTrigger::called);
    t.Field("TriggerObj", &RainTrigger::TriggerObj);
    t.Field("TriggerObjPrefab", &RainTrigger::TriggerObjPrefab);
    t.Field("SpawnPoints", &RainTrigger::SpawnPoints);
}

void RainTrigger::OnTriggerEnter2D(engine::Collider2D& other) { Rain(other.gameObject()); }

// Stay catches a line already inside when driving begins, since its Enter came too early to pass
// the gate.
void RainTrigger::OnTriggerStay2D(engine::Collider2D& other) { Rain(other.gameObject()); }

void RainTrigger::Rain(const engine::GameObject& other) {
    if (called || !props::IsCarOrLine(other) || !props::DrivingInGame()) return;
    SetActive(LD_FIELD(*this, TriggerObj), false);
    if (const engine::GameObject* prefab = Required(LD_FIELD(*this, TriggerObjPrefab))) {
        for (const auto& point : SpawnPoints) {
            if (!point) continue;
            engine::GameObject* copy =
                engine::Instantiate(*prefab, point->transform().position(), engine::QuaternionIdentity());
            if (auto* body = copy->GetComponent<engine::Rigidbody2D>())
                body->SetBodyType(engine::RigidbodyType2D::Dynamic);
            if (auto* shape = copy->GetComponent<engine::Collider2D>()) shape->SetIsTrigger(false);
        }
    }
    // Set even when the prefab is missing, so Stay does not repeat the attempt.
    called = true;
}
