/*
 * Gives the car a single random bonus. Trigger and solid contacts both go to Collect, which plays
 * the sound and vibration, spawns the effect, adds the money through GameManager and destroys the
 * pickup.
 */
#include "src/props/x2Reward.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "src/feedback/Vibration.h"
#include "src/game/GameManager.h"
#include "src/props/PropRules.h"

LD_COMPONENT(x2Reward) {
    t.Field("min", &x2Reward::min);
    t.Field("max", &x2Reward::max);
    t.Field("called", &x2Reward::called);
}

void x2Reward::OnTriggerEnter2D(engine::Collider2D& other) { Collect(other.gameObject()); }

void x2Reward::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject) Collect(*collision.gameObject);
}

void x2Reward::Collect(const engine::GameObject& other) {
    if (called || !props::IsCar(other)) return;
    GameManager* game = props::Game();
    props::PlaySound("Bonus");
    Vibration::CreateOneShot(kVibrationMs);
    if (game) props::SpawnEffect(LD_FIELD(*game, RewardsPrefab), transform().position(), kEffectLifetime);
    const int bonus = engine::Random::Range(min, max);
    if (game) game->AddMoney(bonus);
    engine::Destroy(&gameObject());
    // Written after Destroy, so the object has to outlive that call; the flag then keeps a second
    // contact from paying again.
    called = true;
}
