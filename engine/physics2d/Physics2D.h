#pragma once
// The 2D physics settings and queries of the running scene, as game code
// uses them. Queries see the scene as it is when they are made (pending
// transform writes and new colliders included). The default query mask is
// every layer except "Ignore Raycast"; triggers are hit unless
// queriesHitTriggers is off. Results name colliders by pointer, valid until
// the end of the frame.

#include <limits>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/physics2d/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr LayerMask DefaultRaycastLayers{~(1u << 2)};
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Contacts between the two colliders are (no longer) allowed; touching
    // pairs end at the next step.
    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // The first collider on the masked layers along the ray; one the ray
    // starts in is hit at distance 0.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                LayerMask mask = DefaultRaycastLayers);
    // Sweeps a circle along direction; with a zero direction (or distance) it
    // is an overlap test at the origin. A collider the circle starts in is
    // hit at distance 0.
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = Infinity,
                                   LayerMask mask = DefaultRaycastLayers);
    static Collider2D* OverlapPoint(Vector2 point, LayerMask mask = DefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vector2 point, float radius, LayerMask mask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                     LayerMask mask = DefaultRaycastLayers);

    // Brings the physics world up to date with the scene at once.
    static void SyncTransforms();
};

}  // namespace engine
