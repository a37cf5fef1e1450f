#pragma once
// One Bullet collision object and what it stands for in the scene (internal
// to the physics world). A Rigidbody's body carries the compound of its solid
// colliders; a static solid collider and every trigger have one of their own.
// The Bullet object's user pointer leads back here, and from here to the
// colliders, so contacts map to components without any search.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics3d/Rigidbody.h"

namespace engine {

class Collider;

class PhysicsBody {
public:
    enum class Kind : uint8_t { Static, Kinematic, Dynamic };

    // `owner`: the Rigidbody whose body this is, or nullptr for a collider's own
    // object (`single`).
    PhysicsBody(Rigidbody* owner, Collider* single);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    // The collider a contact on child `index` of this object's shape belongs to.
    Collider* ColliderAt(int index) const {
        if (single) return single;
        if (colliders.size() == 1) return colliders.front();
        if (index >= 0 && static_cast<size_t>(index) < colliders.size()) return colliders[static_cast<size_t>(index)];
        return colliders.empty() ? nullptr : colliders.front();
    }
    // The moving body this object belongs to or follows; nullptr for scenery.
    Rigidbody* body() const { return rigidbody; }
    bool solidDynamic() const { return kind == Kind::Dynamic && !isTrigger; }

    btRigidBody object;
    Rigidbody* const owner;            // set for a Rigidbody's body
    Collider* const single;            // set for a collider's own object
    Rigidbody* rigidbody = nullptr;    // owner, or the body a trigger follows
    std::vector<Collider*> colliders;  // solid colliders; index = compound child
    std::unique_ptr<btCompoundShape> compound;
    btTransform offset = btTransform::getIdentity();  // object pose -> Bullet body frame
    btTransform offsetInverse = btTransform::getIdentity();
    Kind kind = Kind::Static;
    bool isTrigger = false;
    bool inWorld = false;
    bool shapeDirty = true;
    int layer = 0;
    uint64_t seenStamp = 0;
    btVector3 inertia{0, 0, 0};  // principal, for the current mass
    btVector3 preStepVelocity{0, 0, 0};
    bool wasActive = false;  // awake when the step began

    // Settings last given to Bullet, to notice changes made as fields.
    struct Applied {
        float mass = -1, drag = -1, angularDrag = -1;
        bool useGravity = true, isKinematic = false;
        CollisionDetectionMode mode = CollisionDetectionMode::Discrete;
        RigidbodyConstraints constraints = RigidbodyConstraints::None;
        bool operator==(const Applied&) const = default;
    } applied;
};

}  // namespace engine
