#pragma once
// The result of a 2D ray or circle cast. It tests true when something was
// hit. The pointers stay valid until the end of the frame; keep a Ref for
// longer.

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;    // what was hit
    Rigidbody2D* rigidbody = nullptr;  // the body it belongs to, or nullptr for static geometry
    Transform* transform = nullptr;    // the hit collider's transform
    Vector2 point{0, 0};               // world point of the hit (the origin for a start inside)
    Vector2 normal{0, 0};              // surface normal at the hit, facing the cast
    Vector2 centroid{0, 0};            // centre of the cast circle at the hit
    float distance = 0;                // along the direction, in world units
    float fraction = 0;                // distance / the cast's distance

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
