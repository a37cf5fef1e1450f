/*
 * On contact with the car, destroys it, spawns the effect at HitPos and schedules objDes. Invoke
 * finds objDes by name, so the string there and the one registered below must match.
 */
#include "src/props/obstD.h"

#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics3d/Collision.h"
#include "src/game/SceneRefs.h"

LD_COMPONENT(obstD) {
    t.Field("BlowParticle", &obstD::BlowParticle);
    t.Field("HitPos", &obstD::HitPos);
    t.Method("objDes", &obstD::objDes);
}

void obstD::Start() { engine::Debug::Log("obstacles enabled", this); }

void obstD::OnCollisionEnter(const engine::Collision& collision) {
    // The other side may have been destroyed by an earlier callback of this step.
    engine::GameObject* car = collision.gameObject.get();
    if (!car || !car->CompareTag("Player")) return;
    engine::Destroy(car);
    // Both references are fetched before the test, so when both are unset each one is reported.
    engine::GameObject* effect = Required(LD_FIELD(*this, BlowParticle));
    engine::GameObject* spot = Required(LD_FIELD(*this, HitPos));
    if (effect && spot) engine::Instantiate(*effect, spot->transform().position(), engine::QuaternionIdentity());
    // Scheduled whether or not a copy was spawned.
    Invoke("objDes", kEffectOffDelay);
}

void obstD::objDes() { SetActive(LD_FIELD(*this, BlowParticle), false); }
