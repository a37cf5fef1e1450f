#pragma once
// What a 3D contact callback is told about the other side of a contact.
// Built after the physics step; valid for the duration of the callback.
// Everything points at the other side except ContactPoint::thisCollider.
// The references test false when a callback destroyed their target.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vector3 point{0, 0, 0};   // world position, midway between the two surfaces
    Vector3 normal{0, 0, 0};  // unit, from the other collider towards this one
    float separation = 0;     // negative while the surfaces overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

struct Collision {
    Ref<Collider> collider;      // the other collider
    Ref<Rigidbody> rigidbody;    // the other collider's body; missing for static colliders
    Ref<GameObject> gameObject;  // the other body's object, or the other collider's when it has no body
    Ref<Transform> transform;    // that object's transform
    std::vector<ContactPoint> contacts;
    // The other side's velocity minus this side's, as they were before the step
    // that reported the contact (the approach speed, not the speed after it).
    Vector3 relativeVelocity{0, 0, 0};
    // Total impulse the solver applied to this side in the step (N·s).
    Vector3 impulse{0, 0, 0};
};

}  // namespace engine
