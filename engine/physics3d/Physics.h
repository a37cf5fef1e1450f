#pragma once
// Static facade over the running 3D physics world: gravity, layer rules and
// queries. Queries see the scene as it is now (pending moves are applied
// first) and test colliders against the layer of each collider's object.

#include <limits>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};  // of the surface hit, facing the ray's origin
    float distance = 0;       // from the ray's origin
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // missing for static colliders
    Ref<Transform> transform;  // the body's transform, or the collider's when static
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);

    // Layers `a` and `b` (0-31) pass through each other when ignored.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    // The nearest collider along the ray within maxDistance; a zero direction
    // hits nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask layerMask = LayerMask::Everything(), bool hitTriggers = true);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        LayerMask layerMask = LayerMask::Everything(), bool hitTriggers = true);
    // Every collider touching or inside the sphere, each once.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                LayerMask layerMask = LayerMask::Everything(), bool hitTriggers = true);

    // Applies moves made by game code to the world now (queries do this too).
    static void SyncTransforms();
};

}  // namespace engine
