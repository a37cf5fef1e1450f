#pragma once
// What a collision callback receives. Named as seen from the receiving side:
// `collider`, `rigidbody` and `gameObject` are the incoming (other) side;
// `otherCollider` and `otherRigidbody` are the receiver's own. Normals point
// from the incoming collider towards the receiver's, and relativeVelocity is
// the incoming body's velocity minus the receiver's (at the contact, before
// the step resolved it for an enter).
//
// A Collision2D and its contact points are valid only during the callback;
// exits carry no contact points.

#include <span>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vector2 point{0, 0};      // world position
    Vector2 normal{0, 0};     // unit, from the incoming collider towards the receiver's
    float separation = 0;     // negative while overlapping
    float normalImpulse = 0;  // impulse the step applied along the normal
    float tangentImpulse = 0;
};

struct Collision2D {
    Collider2D* collider = nullptr;         // the incoming collider
    Collider2D* otherCollider = nullptr;    // the receiver's collider
    Rigidbody2D* rigidbody = nullptr;       // the incoming body, or nullptr for static geometry
    Rigidbody2D* otherRigidbody = nullptr;  // the receiver's body, or nullptr
    GameObject* gameObject = nullptr;       // the incoming collider's object
    Transform* transform = nullptr;         // the incoming collider's transform
    Vector2 relativeVelocity{0, 0};
    std::span<const ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    // The contact at index (0 <= index < contactCount()).
    const ContactPoint2D& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

}  // namespace engine
