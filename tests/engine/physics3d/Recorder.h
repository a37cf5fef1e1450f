#pragma once
// Test helpers: a behaviour that writes every 3D contact callback it gets to
// a shared journal (and can destroy something from inside one), a behaviour
// that moves its object each fixed step, and runtime options for the fixtures.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/physics3d/Collision.h"

namespace physics3d_test {

// Lines like "Floor CollisionEnter Box" (receiver, callback, other object).
std::vector<std::string>& Journal();
int Count(const std::string& line);

engine::RuntimeOptions Options();

class Recorder : public engine::Behaviour {
public:
    // When set, the first callback whose name ends in `destroyOn` (for
    // example "CollisionEnter") destroys "self" (this object), "other" (the
    // other side's object) or "collider" (the object of this side's collider).
    std::string destroyOn;
    std::string destroyWhat;
    bool immediate = false;

    std::vector<engine::Collision> collisionEnters;

    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionStay(const engine::Collision& c) override;
    void OnCollisionExit(const engine::Collision& c) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Note(const std::string& callback, engine::GameObject& other, engine::GameObject& ownCollider);
    bool fired_ = false;
};

// Moves its object by `velocity` every fixed step, through the Transform or
// through Rigidbody::MovePosition.
class Mover : public engine::Behaviour {
public:
    engine::Vector3 velocity{0, 0, 0};
    bool useMovePosition = false;
    void FixedUpdate() override;
};

}  // namespace physics3d_test
