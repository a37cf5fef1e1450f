/*
 * Holds the ball's body static until DrivingInGame, then makes it dynamic and switches off its
 * collisions with the line. Update repeats both steps in every driving frame.
 */
#include "src/props/RollingBall.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "src/game/GameManager.h"
#include "src/game/LinesDrawer.h"
#include "src/props/PropRules.h"

LD_COMPONENT(RollingBall) {}

void RollingBall::Start() {
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetBodyType(engine::RigidbodyType2D::Static);
}

void RollingBall::Update() {
    if (!props::DrivingInGame()) return;
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    auto* own = GetComponent<engine::Collider2D>();
    // DrivingInGame passed above, so GameManager and its drawer both exist here.
    const LinesDrawer* drawer = props::Game()->linesDrawer.get();
    const engine::Collider2D* first = drawer->GetComponentInChildren<engine::Collider2D>();
    // The ball is already dynamic at this point; a missing collider only puts off the ignoring to
    // a later frame.
    if (!own || !first) return;
    for (engine::Collider2D* shape : first->gameObject().GetComponents<engine::Collider2D>())
        engine::Physics2D::IgnoreCollision(own, shape);
}
