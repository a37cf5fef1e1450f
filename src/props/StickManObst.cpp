/*
 * Keeps the body static until DrivingInGame, then makes it dynamic. A collision with an obstacle
 * freezes the car and calls LevelLost directly instead of going through a Wreck.
 */
#include "src/props/StickManObst.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "src/props/PropRules.h"

LD_COMPONENT(StickManObst) { t.Base<LossHazard>(); }

void StickManObst::Start() {
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetBodyType(engine::RigidbodyType2D::Static);
}

void StickManObst::Update() {
    if (!props::DrivingInGame()) return;
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

void StickManObst::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // A hit counts in whatever phase it arrives; what is tested is the other object alone.
    if (!collision.gameObject || !props::IsObstacle(*collision.gameObject)) return;
    props::FreezeCar();
    // No delay and no once-only flag: LevelLost itself ignores repeats.
    LevelLost();
}
