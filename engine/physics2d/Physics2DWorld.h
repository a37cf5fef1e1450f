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
// The world keeps what it knows of each body, collider and constant force
// in a slot of its own (see SlotTable); a component holds only its SlotId,
// and every Box2D fixture carries its collider's id, so a collider that has
// left is recognised and never followed. Walking the slots walks them in
// the order the components came and went, which keeps runs repeatable.
//
// Project data, section "physics2d" (every key optional):
//   {"gravity": [0, -9.81], "velocityIterations": 8, "positionIterations": 3,
//    "queriesHitTriggers": true,
//    "collisionMatrix": {"CantDrawOver": {"Background": false}}}
// Bad values are reported in the log and the defaults kept.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/SlotTable.h"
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
    const CollisionMatrix& collisionMatrix() const { return matrix_; }

    // Whether contacts between the two fixtures are allowed (layers, ignored pairs).
    bool ShouldCollide(const b2Fixture& a, const b2Fixture& b) const;
    // The id of the collider a Box2D fixture belongs to, and the collider
    // while it is in this world (nullptr once it has left).
    static SlotId IdOf(const b2Fixture& fixture);
    Collider2D* ColliderOf(const b2Fixture& fixture) const { return ColliderIn(IdOf(fixture)); }
    Collider2D* ColliderIn(SlotId collider) const;
    b2World& box2d() { return *world_; }

    // ---- for the components ------------------------------------------------
    // Each returns or takes the component's id; a stale id does nothing.
    // A body is made (disabled) at Awake and enabled by ActivateBody.
    SlotId AddBody(Rigidbody2D& rb);
    void RemoveBody(SlotId body);
    void ActivateBody(SlotId body);
    void DeactivateBody(SlotId body);
    // The body's Box2D body; nullptr for a stale id.
    b2Body* Box2DBody(SlotId body) const;
    void SetBodySimulated(SlotId body, bool simulated);
    // The body's pose was set through the body: the transform already shows it.
    void BodyPoseWritten(SlotId body, bool position, bool angle);
    void RequestMove(SlotId body, Vector2 position);
    void RequestTurn(SlotId body, float radians);
    SlotId AddCollider(Collider2D& c);
    // quiet: end its pairs without telling anyone (a collider being freed).
    // The collider must no longer hold the id: callbacks of its exits may
    // enable it again.
    void RemoveCollider(SlotId collider, bool quiet = false);
    void ForgetCollider(const Collider2D& c);  // at destruction: its ignored pairs
    void MarkShapeDirty(SlotId collider);
    int ShapeCount(SlotId collider) const;
    // The body a built collider is on (nullptr: static geometry); nothing
    // while it has no Box2D shapes yet.
    std::optional<Rigidbody2D*> AttachedBody(SlotId collider) const;
    bool OverlapPoint(SlotId collider, Vector2 point);
    SlotId AddForce(ConstantForce2D& f);
    void RemoveForce(SlotId force);
    // Colliders under `root` look for their body again at the next sync.
    void ReattachUnder(const Transform& root);

private:
    struct Filter;
    struct Listener;
    struct FixtureParams {
        float friction = 0.4f, bounciness = 0, density = 1;
        bool sensor = false;
        bool operator==(const FixtureParams&) const = default;
    };
    struct BodyRecord {
        Rigidbody2D* rb = nullptr;
        b2Body* body = nullptr;
        bool active = false;  // between OnEnable and OnDisable
        bool massDirty = false;
        uint64_t seenStamp = 0;    // transform stamp after the last sync or write-back
        Vector2 scale{1, 1};       // lossy scale the shapes were built with
        Vector2 writtenPos{0, 0};  // pose last given to or taken from the transform
        float writtenAngle = 0;    // radians
        bool hasMove = false, hasTurn = false;
        Vector2 moveTarget{0, 0};
        float turnTarget = 0;
    };
    struct ColliderRecord {
        Collider2D* collider = nullptr;
        uint64_t instanceId = 0;
        bool shapeDirty = true;
        uint64_t seenStamp = 0;             // transform stamp at the last check
        int layer = 0;                      // layer the fixtures were filtered with
        SlotId attached;                    // body the fixtures are on (none: own static body)
        Rigidbody2D* attachedRb = nullptr;  // its component, asked for on every contact
        b2Body* body = nullptr;             // Box2D body holding the fixtures
        b2Body* staticBody = nullptr;       // owned when static geometry
        std::vector<b2Fixture*> fixtures;
        std::vector<ShapeDesc2D> built;
        FixtureParams builtParams;
    };
    struct PairHash {
        size_t operator()(const std::pair<uint64_t, uint64_t>& p) const {
            return std::hash<uint64_t>()(p.first * 0x9E3779B97F4A7C15ull ^ p.second);
        }
    };
    static std::pair<uint64_t, uint64_t> IgnoreKey(const Collider2D& a, const Collider2D& b);

    void ReadSettings();
    void Rebuild(SlotId id);
    static b2Fixture* CreateFixture(b2Body& body, const ShapeDesc2D& shape, const FixtureParams& params, SlotId owner);
    void DestroyFixtures(ColliderRecord& c);
    static void Refilter(const ColliderRecord& c);
    void Refilter(const Collider2D& c);
    // The record of a body component in this world, or nullptr.
    BodyRecord* RecordOf(const Rigidbody2D& rb);
    void WriteBack();

    Runtime& runtime_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<ContactTracker2D> contacts_;
    CollisionMatrix matrix_;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    bool queriesHitTriggers_ = true;

    SlotTable<BodyRecord> bodies_;         // every body with a Box2D body
    SlotTable<ColliderRecord> colliders_;  // enabled colliders of active objects
    SlotTable<ConstantForce2D*> forces_;
    std::unordered_set<std::pair<uint64_t, uint64_t>, PairHash> ignored_;
    std::unordered_map<uint64_t, int> ignoredCount_;  // IgnoreCollision entries per collider
    std::unordered_set<uint64_t> warned_;             // colliders whose degenerate outline was reported
    std::vector<ShapeDesc2D> scratch_;
};

}  // namespace engine
