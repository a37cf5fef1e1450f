/*
 * Handles the pickup's single use: the first car touch that finds a body applies the kick and its
 * effects, then destroys the pickup.
 */
#include "src/props/BlueRaward.h"

#include "engine/core/Instantiate.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "src/feedback/Vibration.h"
#include "src/props/PropRules.h"

LD_COMPONENT(BlueRaward) {
    t.Field("called", &BlueRaward::called);
    t.Field("thrust", &BlueRaward::thrust);
    t.Field("ImpactParticle", &BlueRaward::ImpactParticle);
}

void BlueRaward::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& car = other.gameObject();
    if (called || !props::IsCar(car)) return;
    auto* body = car.GetComponent<engine::Rigidbody2D>();
    // Returning before called is set leaves the pickup ready for a later touch.
    if (!body) return;
    Vibration::CreateOneShot(kVibrationMs);
    props::PlaySound("Q");
    const engine::Vector3 right = car.transform().right();
    // With thrust 3 and a right direction of (1, 0), the impulse is (-3, 0).
    body->AddForce(-thrust * engine::Vector2(right.x, right.y), engine::ForceMode2D::Impulse);
    props::SpawnEffect(LD_FIELD(*this, ImpactParticle), car.transform().position(), kEffectLifetime);
    called = true;
    engine::Destroy(&gameObject());
}
