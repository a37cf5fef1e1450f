/*
 * Builds the Bullet object with zero mass and no shape, and sets the user pointer that leads back
 * here.
 */
#include "engine/physics3d/PhysicsBody.h"

namespace engine {

PhysicsBody::PhysicsBody(Rigidbody* ownerBody, Collider* singleCollider)
    : object(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, nullptr)),
      owner(ownerBody),
      single(singleCollider),
      rigidbody(ownerBody) {
    object.setUserPointer(this);
}

PhysicsBody::~PhysicsBody() = default;

}  // namespace engine
