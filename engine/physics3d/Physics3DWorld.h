#pragma once
// The 3D physics world: Bullet's discrete dynamics world behind the scene's
// rigid bodies and colliders. Created on first use (the first collider or
// body that becomes active) and stepped once per fixed step, after every
// FixedUpdate, with the fixed step as its time step and no sub-stepping, so a
// run is repeatable. Each step:
//   1. Sync: components enabled, disabled, reshaped, re-parented or moved by
//      game code since the last step reach Bullet.
//   2. Bullet steps.
//   3. Moving bodies write their poses to their Transforms.
//   4. Contact callbacks (enter/stay/exit, collision and trigger) go to the
//      enabled behaviours of each collider's object and of its body's
//      object, per pair of colliders. Collisions are reported where one
//      side is a dynamic body, triggers where one side has a body (dynamic
//      or kinematic); scenery never meets scenery.
// Callbacks may destroy, deactivate or create anything: contacts are copied
// out of Bullet before the first callback, and a collider that leaves the
// world leaves Bullet at once, so nothing refers to freed Bullet data. Its
// touching pairs end then and there with exit callbacks (none during a
// scene unload).
//
// Project data section "physics3d":
//   {"gravity": [0, -9.81, 0], "ignoreLayerCollisions": [["Line", "Player"], [8, 9]]}
// Bad values are reported in the log and the defaults used instead.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/core/SubsystemOrder.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/SlotTable.h"

class btCollisionShape;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class ContactTracker;
class PhysicsBody;
class Rigidbody;
class Runtime;
struct RaycastHit;

class Physics3DWorld : public Subsystem {
public:
    explicit Physics3DWorld(Runtime& runtime);
    ~Physics3DWorld() override;

    int Order() const override { return static_cast<int>(SubsystemOrder::Physics3D); }
    void FixedStep() override;
    void BeforeSceneUnload() override;
    void AfterSceneLoad() override;

    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Applies pending scene changes to Bullet now (done before every step and
    // before queries).
    void Sync();

    // Queries over what is in the world (see Physics for the facade).
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask, bool hitTriggers,
                 RaycastHit* hit);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask, bool hitTriggers);

    // Fixed steps run so far.
    uint64_t stepCount() const { return steps_; }

    // Component hooks (OnEnable / OnDisable).
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

    // Physics-internal.
    bool ShouldCollide(const PhysicsBody& a, const PhysicsBody& b) const;
    // The registered collider of an id; nullptr once it has left.
    Collider* ColliderIn(SlotId id) const;
    btDiscreteDynamicsWorld& bulletWorld() { return *world_; }

private:
    void ReadSettings();
    void Resolve(Collider& c);
    void Detach(Collider& c);
    Rigidbody* FindBody(const Collider& c) const;
    void SyncCollider(Collider& c);
    void SyncBody(Rigidbody& rb);
    void EnsureShape(Collider& c, bool moving, bool rescale);
    void RebuildBody(Rigidbody& rb);
    void RebuildOwn(Collider& c);
    void ApplySettings(Rigidbody& rb);
    void AddToWorld(PhysicsBody& body);
    void RemoveFromWorld(PhysicsBody& body);
    void Readd(PhysicsBody& body);
    void WriteBack();

    Runtime& runtime_;
    Vector3 gravity_{0, -9.81f, 0};
    CollisionMatrix matrix_;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btCollisionShape> emptyShape_;
    std::unique_ptr<ContactTracker> contacts_;

    SlotTable<Collider*> colliders_;  // registered colliders, in a stable order
    std::vector<Rigidbody*> bodies_;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;  // freed once no compound uses them
    bool structureDirty_ = false;
    uint64_t steps_ = 0;
};

}  // namespace engine
