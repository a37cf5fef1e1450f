#pragma once
// Turns Bullet's contact manifolds into enter/stay/exit callbacks per pair of
// colliders (physics-internal; the pair bookkeeping is ContactPairTracker's).
// Scan() runs right after a step and copies everything it needs out of
// Bullet; Dispatch() then calls the behaviours, which may change the world
// freely. Colliders are named by slot and generation, so one that left the
// world in a callback is skipped, never dereferenced.
//
// A collider that leaves the world (disabled, deactivated, destroyed) ends
// its pairs at once: the exits are delivered right then, to the receivers
// that are still active, so every delivered enter has its exit. During a
// scene unload the pairs end silently.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/ContactPairTracker.h"

class btDispatcher;

namespace engine {

class Collider;
class Physics3DWorld;
class Rigidbody;
struct Collision;

class ContactTracker {
public:
    explicit ContactTracker(Physics3DWorld& world) : world_(world) {}

    void Scan(btDispatcher& dispatcher);
    void Dispatch();
    // Ends the pairs of a collider about to leave the world (still
    // registered); EndLeave delivers their exits once the world is
    // consistent again.
    struct LeaveExit {
        bool trigger = false;
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;  // as they were while the pair touched
    };
    void BeginLeave(SlotId collider, std::vector<LeaveExit>& exits);
    void EndLeave(const std::vector<LeaveExit>& exits);
    void SetSuppressed(bool suppressed) { suppressed_ = suppressed; }

private:
    enum class Phase : uint8_t { Enter, Stay, Exit };
    using End = SlotId;
    using Pair = ContactPairTracker::Pair;  // entered: its enter has been delivered (both sides at once)
    struct Point {
        Vector3 point, normal;  // normal points towards a
        float separation = 0, impulse = 0;
    };
    struct Event {
        Phase phase;
        bool trigger;
        End a, b;
        uint32_t firstPoint = 0, pointCount = 0;
        Vector3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
    };

    void Deliver(const Event& e, Collider& self, Rigidbody* selfBody, Collider& other, Rigidbody* otherBody,
                 bool selfIsA);
    Collision MakeCollision(const Event& e, Collider& self, Collider& other, Rigidbody* otherBody, bool selfIsA) const;

    Physics3DWorld& world_;
    ContactPairTracker pairs_;
    std::vector<Pair> ended_;
    std::vector<Event> events_;
    std::vector<Point> points_;
    bool suppressed_ = false;
};

}  // namespace engine
