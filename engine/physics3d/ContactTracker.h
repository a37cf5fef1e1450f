#pragma once
// Turns Bullet's contact manifolds into enter/stay/exit callbacks per pair of
// colliders (physics-internal). Scan() runs right after a step and copies
// everything it needs out of Bullet; Dispatch() then calls the behaviours,
// which may change the world freely. Colliders are named by slot and
// generation, so one that left the world in a callback is skipped, never
// dereferenced. A pair whose collider left the world ends without an exit.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

class btDispatcher;

namespace engine {

class Collider;
class Physics3DWorld;
struct Collision;

class ContactTracker {
public:
    explicit ContactTracker(Physics3DWorld& world) : world_(world) {}

    void Scan(btDispatcher& dispatcher);
    void Dispatch();

private:
    enum class Phase : uint8_t { Enter, Stay, Exit };
    struct End {
        uint32_t slot = 0, generation = 0;
    };
    struct Pair {
        uint64_t key = 0;
        End a, b;  // a has the lower slot
        uint64_t lastStep = 0;
        bool trigger = false;
    };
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

    void Deliver(const Event& e, Collider& self, Collider& other, bool selfIsA);
    Collision MakeCollision(const Event& e, Collider& self, Collider& other, bool selfIsA) const;

    Physics3DWorld& world_;
    uint64_t step_ = 0;
    std::vector<Pair> pairs_;
    std::unordered_map<uint64_t, uint32_t> pairIndex_;
    std::vector<Event> events_;
    std::vector<Point> points_;
};

}  // namespace engine
