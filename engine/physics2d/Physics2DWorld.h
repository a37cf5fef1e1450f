#pragma once
// The 2D physics world of a runtime: one Box2D world with the bodies,
// colliders and constant forces of the running scene. Created on first use
// (the first body, collider or query). Game code talks to Rigidbody2D, the
// colliders and the Physics2D facade; this class is their back end.
//
// Each fixed step (after every FixedUpdate of the step):
//   1. sync: colliders added or changed since the last step get their Box2D
//      shapes; bodies whose Transform was written are moved there (velocity
//      kept); changed layers are filtered again;
//   2. constant forces and MovePosition requests are applied;
//   3. Box2D steps by the fixed delta with fixed iterations (deterministic);
//   4. the poses of moving bodies are written back to their Transforms;
//   5. contact callbacks are delivered (see ContactTracker2D).
// Queries run the sync first, so they see the scene as it is at that moment.
//
// Game code never runs while Box2D is inside its step, so callbacks may
// destroy objects, switch body types or disable components: a collider that
// leaves the world gives up its Box2D shapes at once, and its pairs end with
// an exit right then. A new collider takes part from the next sync.
//
// Box2D's rules apply: bodies that are not dynamic never touch each other
// (a kinematic or static trigger only sees dynamic bodies).
//
// Project data, section "physics2d" (every key optional):
//   {"gravity": [0, -9.81], "velocityIterations": 8, "positionIterations": 3,
//    "queriesHitTriggers": true,
//    "collisionMatrix": {"CantDrawOver": {"Background": false}}}
// Bad values are reported in the log and the defaults kept.

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/physics2d/CollisionMatrix2D.h"
#include "engine/physics2d/ShapeBuilder2D.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class Collider2D;
class ConstantForce2D;
class ContactTracker2D;
class Rigidbody2D;
class Runtime;
class Transform;

class Physics2DWorld final : public Subsystem {
public:
    explicit Physics2DWorld(Runtime& runtime);
    ~Physics2DWorld() override;
    Physics2DWorld(const Physics2DWorld&) = delete;
    Physics2DWorld& operator=(const Physics2DWorld&) = delete;

    // The current runtime's world, created on first use.
    static Physics2DWorld& Current();
    // The current runtime's world if it has one; never creates it.
    static Physics2DWorld* Find();

    void FixedStep() override;
    void BeforeSceneUnload() override;
    void AfterSceneLoad() override;

    // Steps 1 to 5 above, by dt seconds.
    void Simulate(float dt);
    // Step 1 alone: brings Box2D up to date with the scene.
    void SyncTransforms();

    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);
    int velocityIterations() const { return velocityIterations_; }
    int positionIterations() const { return positionIterations_; }
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore);
    bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const;
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const { return !matrix_.Collides(layerA, layerB); }
    const CollisionMatrix2D& collisionMatrix() const { return matrix_; }

    // Whether contacts between the two fixtures are allowed (layers, ignored pairs).
    bool ShouldCollide(const b2Fixture& a, const b2Fixture& b) const;
    // The collider a Box2D fixture belongs to.
    static Collider2D* ColliderOf(const b2Fixture& fixture);
    b2World& box2d() { return *world_; }

    // ---- for the components ------------------------------------------------
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void ActivateBody(Rigidbody2D& rb);
    void DeactivateBody(Rigidbody2D& rb);
    void AddCollider(Collider2D& c);
    // quiet: end its pairs without telling anyone (a collider being freed).
    void RemoveCollider(Collider2D& c, bool quiet = false);
    void ForgetCollider(Collider2D& c);  // at destruction: its ignored pairs
    void AddForce(ConstantForce2D& f);
    void RemoveForce(ConstantForce2D& f);
    // Colliders under `root` look for their body again at the next sync.
    void ReattachUnder(const Transform& root);

private:
    struct Filter;
    struct Listener;
    struct PairHash {
        size_t operator()(const std::pair<uint64_t, uint64_t>& p) const {
            return std::hash<uint64_t>()(p.first * 0x9E3779B97F4A7C15ull ^ p.second);
        }
    };
    static std::pair<uint64_t, uint64_t> IgnoreKey(const Collider2D& a, const Collider2D& b);

    void ReadSettings();
    void Rebuild(Collider2D& c);
    static b2Fixture* CreateFixture(b2Body& body, const ShapeDesc2D& shape, const Collider2D& owner);
    void DestroyFixtures(Collider2D& c);
    void Refilter(Collider2D& c);
    void WriteBack();

    Runtime& runtime_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<ContactTracker2D> contacts_;
    CollisionMatrix2D matrix_;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    bool queriesHitTriggers_ = true;

    std::vector<Rigidbody2D*> bodies_;  // every body with a Box2D body
    std::vector<Collider2D*> colliders_;  // enabled colliders of active objects
    std::vector<ConstantForce2D*> forces_;
    std::unordered_set<std::pair<uint64_t, uint64_t>, PairHash> ignored_;
    std::vector<ShapeDesc2D> scratch_;
    uint32_t nextColliderId_ = 1;
};

}  // namespace engine
