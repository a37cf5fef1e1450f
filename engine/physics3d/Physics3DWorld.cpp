/*
 * Runs the Bullet world and keeps it in step with the scene's colliders and rigid bodies.
 * Registration records components and decides which body each collider belongs to; Sync later
 * builds shapes, places bodies and copies changed settings, using change stamps and dirty flags to
 * skip what has not changed. FixedStep syncs, steps Bullet, writes the resulting poses back to the
 * transforms, and then lets the contact tracker call the behaviours. Raycast and OverlapSphere
 * sync first too, so they see moves made since the last step.
 */
#include "engine/physics3d/Physics3DWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/io/FieldCodec.h"
#include "engine/physics3d/BulletMath.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/ContactTracker.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/PhysicsBody.h"
#include "engine/physics3d/Rigidbody.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Moves below this (metres, radians) are float noise from recomputing a
// child's pose, not a change of the compound.
constexpr float kPoseTolerance = 1e-5f;

// The user pointer is cast without a check, so it must be a PhysicsBody or null. A bare
// btCollisionObject, like the probe in OverlapSphere, has null and gives no body.
const PhysicsBody* BodyOf(const btCollisionObject* o) {
    return o ? static_cast<const PhysicsBody*>(o->getUserPointer()) : nullptr;
}

const PhysicMaterial* MaterialOf(const btCollisionObjectWrapper* w, int index) {
    const PhysicsBody* body = BodyOf(w->getCollisionObject());
    const Collider* c = body ? body->ColliderAt(index) : nullptr;
    return c ? c->material.get() : nullptr;
}

// Every object of the world asks for this on each new contact point, so the
// surfaces' materials combine by their rules rather than Bullet's product.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    static const PhysicMaterial defaults;
    const PhysicMaterial* a = MaterialOf(w0, index0);
    const PhysicMaterial* b = MaterialOf(w1, index1);
    if (!a) a = &defaults;
    if (!b) b = &defaults;
    // Material values are limited here, at the point of use: a friction of -1 or NaN counts as 0,
    // and a bounciness of 1.5 counts as 1.
    auto friction = [](float f) { return std::isfinite(f) ? std::max(f, 0.0f) : 0.0f; };
    auto bounce = [](float r) { return std::isfinite(r) ? std::clamp(r, 0.0f, 1.0f) : 0.0f; };
    // With both sides on Average, frictions 0.6 and 0.2 give 0.4, where Bullet's own product would
    // give 0.12.
    cp.m_combinedFriction = PhysicMaterial::Combine(friction(a->dynamicFriction), a->frictionCombine,
                                                    friction(b->dynamicFriction), b->frictionCombine);
    cp.m_combinedRestitution =
        PhysicMaterial::Combine(bounce(a->bounciness), a->bounceCombine, bounce(b->bounciness), b->bounceCombine);
    return true;
}

// Bullet asks this when two bounding boxes start to overlap and keeps the pair while they do. A
// change in what ShouldCollide answers therefore needs Readd before it affects pairs that already
// overlap.
struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const Physics3DWorld& w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsBody* a = BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsBody* b = BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b)
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
                   (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
        return world.ShouldCollide(*a, *b);
    }
    const Physics3DWorld& world;
};

// Bullet damps by v *= (1 - d)^dt; drag slows by v *= 1 / (1 + drag * dt) per step.
float DampingFor(float drag, float dt) {
    if (!(drag > 0) || !(dt > 0) || !std::isfinite(drag)) return 0;
    // Setting (1 - d)^dt equal to 1 / (1 + drag * dt) and solving for d gives this. With drag 1
    // and dt 0.02, d is 1 - 1.02^-50, about 0.63, and one step then scales the speed by 1 / 1.02.
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

bool Near(const Vector3& a, const Vector3& b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Vector3(kPoseTolerance)));
}
bool Near(const Quaternion& a, const Quaternion& b) {
    // A quaternion and its negation are the same rotation and have a dot product of -1, so the
    // sign is dropped before comparing with 1.
    return std::abs(std::abs(glm::dot(a, b)) - 1.0f) <= kPoseTolerance;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Gives -1 for an integer outside 0 to 31 and for a value that is neither an integer nor a string;
// 2.0 is not an integer here. The caller reports negative results and skips the pair.
int LayerFromJson(const nlohmann::json& j, const ProjectSettings& settings) {
    if (j.is_number_integer()) {
        const int v = j.get<int>();
        return v >= 0 && v < 32 ? v : -1;
    }
    return j.is_string() ? settings.LayerIndex(j.get<std::string>()) : -1;
}

// World pose of a collider's shape frame (its centre, the object's rotation).
btTransform ShapeWorldPose(const Transform& t, const Vector3& center) {
    return ToBt(t.TransformPoint(center), t.rotation());
}

}  // namespace

// The Bullet parts are created in the order they depend on each other, and the pair filter is
// installed before a body can be added, so no pair escapes ShouldCollide.
Physics3DWorld::Physics3DWorld(Runtime& runtime) : runtime_(runtime) {
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
    filter_ = std::make_unique<PairFilter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Scenery's bounds are refreshed when it moves, not every step.
    world_->setForceUpdateAllAabbs(false);
    emptyShape_ = std::make_unique<btEmptyShape>();
    contacts_ = std::make_unique<ContactTracker>(*this);
    // This is one global pointer for the whole process, so the function keeps no world of its own.
    // Bullet calls it for objects with CF_CUSTOM_MATERIAL_CALLBACK, which is why RebuildOwn and
    // ApplySettings both set that flag.
    gContactAddedCallback = &CombineMaterials;
    ReadSettings();
    // Comes after ReadSettings so that a gravity from the project settings reaches Bullet.
    world_->setGravity(ToBt(gravity_));
}

Physics3DWorld::~Physics3DWorld() {
    // Components normally leave first; any still here must not point at us.
    for (Collider* c : colliders_) {
        // The component holds this body and may outlive the world, so Bullet has to let go of it
        // now.
        if (c->ownBody_) RemoveFromWorld(*c->ownBody_);
        c->registered_ = false;
        c->placement_ = Collider::Placement::None;
        c->attached_ = nullptr;
    }
    for (Rigidbody* rb : bodies_) {
        RemoveFromWorld(*rb->body_);
        rb->registered_ = false;
    }
}

void Physics3DWorld::ReadSettings() {
    const ProjectSettings& settings = runtime_.settings();
    const nlohmann::json* section = settings.Section("physics3d");
    if (!section) return;
    if (!section->is_object()) {
        Debug::LogError("project settings: physics3d: expected an object; using the default 3D physics settings");
        return;
    }
    if (auto g = section->find("gravity"); g != section->end()) {
        bool ok = g->is_array() && g->size() == 3;
        Vector3 v{0, 0, 0};
        // Stops at the first entry that cannot be read. The values gather in v, so a bad third
        // number leaves gravity_ untouched rather than half replaced.
        for (size_t i = 0; ok && i < 3; ++i) {
            ok = ReadFloat((*g)[i], v[static_cast<int>(i)]);
        }
        if (ok && Finite(v)) gravity_ = v;
        else Debug::LogError("project settings: physics3d/gravity: expected [x, y, z] numbers; using (0, -9.81, 0)");
    }
    if (auto list = section->find("ignoreLayerCollisions"); list != section->end()) {
        if (!list->is_array()) {
            Debug::LogError("project settings: physics3d/ignoreLayerCollisions: expected an array of layer pairs");
            return;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& pair = (*list)[i];
            const int a = pair.is_array() && pair.size() == 2 ? LayerFromJson(pair[0], settings) : -1;
            const int b = pair.is_array() && pair.size() == 2 ? LayerFromJson(pair[1], settings) : -1;
            if (a < 0 || b < 0) {
                Debug::LogError("project settings: physics3d/ignoreLayerCollisions/" + std::to_string(i) +
                                ": expected a pair of layer names or indices 0-31; skipped");
                // One bad entry costs that entry alone; the pairs after it are still applied.
                continue;
            }
            IgnoreLayerCollision(a, b, true);
        }
    }
}

void Physics3DWorld::SetGravity(const Vector3& g) {
    if (!Finite(g)) {
        Debug::LogError("Physics: gravity must be finite; kept as it was");
        return;
    }
    gravity_ = g;
    world_->setGravity(ToBt(g));
    // Bullet's setGravity passes over sleeping bodies. This loop gives them the new value too and
    // wakes them, or a resting body would hang in place after gravity turned.
    for (Rigidbody* rb : bodies_) {
        btRigidBody& b = rb->body_->object;
        if (rb->useGravity && rb->body_->inWorld) {
            b.setGravity(ToBt(g));
            b.activate(true);
        }
    }
}

void Physics3DWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Debug::LogError("Physics: layers are numbered 0 to 31 (got " + std::to_string(a) + " and " + std::to_string(b) +
                        ")");
        return;
    }
    // Comparing the mask before and after makes a call that changes nothing cheap: the bodies are
    // taken out and added again only when the rule really changed.
    const uint32_t before = matrix_.MaskOf(a);
    matrix_.Set(a, b, !ignore);
    if (before == matrix_.MaskOf(a)) return;
    // Existing pairs were admitted under the old rule: let Bullet ask again.
    for (Collider* c : colliders_)
        if (c->ownBody_ && c->ownBody_->inWorld) Readd(*c->ownBody_);
    for (Rigidbody* rb : bodies_)
        if (rb->body_->inWorld) Readd(*rb->body_);
}

bool Physics3DWorld::GetIgnoreLayerCollision(int a, int b) const {
    // Unlike the setter, an out-of-range layer is answered with false and not logged.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !matrix_.Collides(a, b);
}

// The order of the tests matters. Layer rules come first and overrule everything else, and the
// scenery test precedes the trigger test, so a trigger without a rigid body does not report static
// colliders. Two solid kinematic bodies reach the last line and give false. A layer outside 0 to
// 31 skips the matrix.
bool Physics3DWorld::ShouldCollide(const PhysicsBody& a, const PhysicsBody& b) const {
    if (a.layer >= 0 && a.layer < 32 && b.layer >= 0 && b.layer < 32 && !matrix_.Collides(a.layer, b.layer))
        return false;
    if (a.rigidbody && a.rigidbody == b.rigidbody) return false;  // parts of one body
    if (!a.rigidbody && !b.rigidbody) return false;               // scenery never meets scenery
    if (a.solidDynamic() || b.solidDynamic()) return true;
    // Kinematic and trigger combinations: only a trigger has anything to report.
    return a.isTrigger || b.isTrigger;
}

Collider* Physics3DWorld::ColliderIn(SlotId id) const {
    Collider* const* c = colliders_.Find(id);
    return c ? *c : nullptr;
}

// ---- registration -----------------------------------------------------------

void Physics3DWorld::Register(Collider& c) {
    if (c.registered_) return;
    c.id_ = colliders_.Add(&c);
    c.registered_ = true;
    c.needsResolve_ = true;
    c.seenStamp_ = 0;
    Resolve(c);
}

void Physics3DWorld::Unregister(Collider& c) {
    if (!c.registered_) return;
    std::vector<ContactTracker::LeaveExit> exits;
    // Needs the collider's id, so it must come before the slot is removed below.
    contacts_->BeginLeave(c.id_, exits);
    // Detach clears attached_, so the body is remembered first.
    Rigidbody* rb = c.placement_ == Collider::Placement::InBody ? c.attached_ : nullptr;
    Detach(c);
    // The body's compound points at this collider's shape: rebuild it now,
    // before anything can query or step it.
    if (rb && rb->registered_) RebuildBody(*rb);
    c.registered_ = false;
    colliders_.Remove(c.id_);
    c.id_ = {};
    // Runs behaviours that may use the world again, so it waits until the collider is fully gone.
    contacts_->EndLeave(exits);
}

void Physics3DWorld::Register(Rigidbody& rb) {
    if (rb.registered_) return;
    rb.slot_ = static_cast<uint32_t>(bodies_.size());
    bodies_.push_back(&rb);
    rb.registered_ = true;
    rb.body_->shapeDirty = true;
    rb.body_->seenStamp = 0;
    // Colliders below this object may now belong to this body instead of one higher up or none, so
    // the next Sync resolves them all again.
    structureDirty_ = true;
}

void Physics3DWorld::Unregister(Rigidbody& rb) {
    if (!rb.registered_) return;
    PhysicsBody& body = *rb.body_;
    // Its colliders leave with it (they come back as scenery at the next
    // step): their pairs end now, reported with the body they had.
    std::vector<ContactTracker::LeaveExit> exits;
    // Goes over every collider rather than body.colliders, because triggers attached to the body
    // are not in that list and their pairs must end as well.
    for (Collider* c : colliders_)
        if (c->attached_ == &rb) contacts_->BeginLeave(c->id_, exits);
    RemoveFromWorld(body);
    for (Collider* c : body.colliders) {
        c->placement_ = Collider::Placement::None;
        c->attached_ = nullptr;
        c->needsResolve_ = true;
    }
    body.colliders.clear();
    body.compound.reset();
    body.object.setCollisionShape(nullptr);
    // Triggers that followed this body become scenery until resolved again.
    for (Collider* c : colliders_)
        if (c->attached_ == &rb) {
            c->attached_ = nullptr;
            c->needsResolve_ = true;
            if (c->ownBody_) c->ownBody_->rigidbody = nullptr;
        }
    // The last body fills the gap, so removal takes constant time but changes the order: removing
    // A from A, B, C leaves C, B, with C now in slot 0. When rb is the last one it is assigned to
    // itself and then popped.
    Rigidbody* last = bodies_.back();
    bodies_[rb.slot_] = last;
    last->slot_ = rb.slot_;
    bodies_.pop_back();
    rb.registered_ = false;
    structureDirty_ = true;
    contacts_->EndLeave(exits);
}

// Starts at the collider's own object and climbs to the root, so the nearest registered body wins.
// Bodies that are not registered are passed over, and the search goes on above them.
Rigidbody* Physics3DWorld::FindBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->registered_) return rb;
    return nullptr;
}

// A solid collider under a body becomes part of that body's shape. A trigger gets a Bullet object
// of its own even then, but still records the body in attached_ so it can follow and report it.
// When neither placement nor body changes, nothing is touched, which spares a rebuild.
void Physics3DWorld::Resolve(Collider& c) {
    c.needsResolve_ = false;
    Rigidbody* rb = FindBody(c);
    const auto want = rb && !c.isTrigger ? Collider::Placement::InBody : Collider::Placement::Own;
    if (want == c.placement_ && rb == c.attached_) return;
    Detach(c);
    c.attached_ = rb;
    c.placement_ = want;
    if (want == Collider::Placement::InBody) {
        rb->body_->colliders.push_back(&c);
        rb->body_->shapeDirty = true;
    } else if (c.ownBody_) {
        c.ownBody_->shapeDirty = true;
    }
}

// Undoes a placement but keeps ownBody_ allocated for later use. A body that loses a collider
// still refers to its shape until it is rebuilt, so the caller or the next Sync must do that
// before Bullet uses it.
void Physics3DWorld::Detach(Collider& c) {
    if (c.placement_ == Collider::Placement::InBody && c.attached_) {
        auto& list = c.attached_->body_->colliders;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        c.attached_->body_->shapeDirty = true;
    }
    if (c.placement_ == Collider::Placement::Own && c.ownBody_) RemoveFromWorld(*c.ownBody_);
    c.placement_ = Collider::Placement::None;
    c.attached_ = nullptr;
}

// ---- bringing Bullet up to date -----------------------------------------------

void Physics3DWorld::Sync() {
    if (structureDirty_) {
        for (Collider* c : colliders_) c->needsResolve_ = true;
        structureDirty_ = false;
    }
    // Colliders come before bodies: a new shape or a changed local pose marks its body dirty, and
    // the second loop then rebuilds it in the same pass.
    for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_.At(i));
    for (Rigidbody* rb : bodies_) SyncBody(*rb);
    // Safe to free at this point, since each body that used a replaced shape has been given its
    // new one by the loops above.
    retiredShapes_.clear();
}

void Physics3DWorld::EnsureShape(Collider& c, bool moving, bool rescale) {
    // The scale is read again when the caller reports a move or no shape exists yet; otherwise the
    // last one is kept.
    const Vector3 scale = rescale || !c.shape_ ? c.transform().lossyScale() : c.shapeScale_;
    const Collider::ShapeKey key = c.Key();
    if (c.shape_ && key == c.key_ && moving == c.keyMoving_ && scale == c.shapeScale_) return;
    // A Bullet object may still point at the old shape, so it is set aside until the end of Sync
    // instead of being destroyed here.
    if (c.shape_) retiredShapes_.push_back(std::move(c.shape_));
    c.shape_ = c.BuildShape(scale, moving);
    c.key_ = key;
    c.keyMoving_ = moving;
    c.shapeScale_ = scale;
    if (c.placement_ == Collider::Placement::InBody) c.attached_->body_->shapeDirty = true;
    else if (c.ownBody_) c.ownBody_->shapeDirty = true;
}

void Physics3DWorld::SyncCollider(Collider& c) {
    const uint64_t stamp = c.transform().changeStamp();
    const bool moved = stamp != c.seenStamp_;
    // A move may be a change of parent, and so of body.
    if (c.needsResolve_ || moved || c.isTrigger != c.keyTrigger_) Resolve(c);
    const bool inBody = c.placement_ == Collider::Placement::InBody;
    // Only a dynamic body asks for a moving shape. A mesh on a kinematic body can therefore keep
    // its triangles, where a dynamic one gets the convex hull.
    EnsureShape(c, inBody && !c.attached_->isKinematic, moved);
    if (moved) c.seenStamp_ = stamp;

    if (inBody) {
        if (moved) {
            // The pose relative to the body tells a real change from being carried along. With the
            // body at x = 10 and the child at 11, moving both by 5 leaves the local offset at 1
            // and needs no rebuild.
            const Transform& bt = c.attached_->transform();
            const Quaternion inv = glm::inverse(bt.rotation());
            const Vector3 p = inv * (c.transform().TransformPoint(c.ShapeCenter()) - bt.position());
            const Quaternion q = inv * c.transform().rotation();
            if (!Near(p, c.localPosition_) || !Near(q, c.localRotation_)) c.attached_->body_->shapeDirty = true;
        }
        c.keyTrigger_ = c.isTrigger;
        return;
    }
    if (!c.ownBody_) c.ownBody_ = std::make_unique<PhysicsBody>(nullptr, &c);
    PhysicsBody& own = *c.ownBody_;
    // A trigger that follows a body moves with it, so Bullet treats it as kinematic; without a
    // body it is static.
    const auto kind = c.attached_ ? PhysicsBody::Kind::Kinematic : PhysicsBody::Kind::Static;
    if (own.shapeDirty || !own.inWorld || own.kind != kind || own.isTrigger != c.isTrigger ||
        own.layer != c.gameObject().layer || own.rigidbody != c.attached_) {
        RebuildOwn(c);
    } else if (moved) {
        own.object.setWorldTransform(ShapeWorldPose(c.transform(), c.ShapeCenter()));
        // Automatic bounds updates for resting objects are turned off in the constructor, so
        // without this the broadphase would go on looking for the collider at its old place.
        world_->updateSingleAabb(&own.object);
    }
    c.keyTrigger_ = c.isTrigger;
}

// Takes the object out, changes it and adds it back, because Bullet files it by its flags, group
// and mask when it is added. EnsureShape must have run, as the shape is taken from the collider.
void Physics3DWorld::RebuildOwn(Collider& c) {
    PhysicsBody& own = *c.ownBody_;
    RemoveFromWorld(own);
    own.rigidbody = c.attached_;
    own.kind = c.attached_ ? PhysicsBody::Kind::Kinematic : PhysicsBody::Kind::Static;
    own.isTrigger = c.isTrigger;
    own.layer = c.gameObject().layer;
    btRigidBody& b = own.object;
    b.setCollisionShape(c.shape_.get());
    b.setMassProps(0, btVector3(0, 0, 0));
    // Read after setMassProps, which marks an object of zero mass as static. Clearing the three
    // flags first keeps an earlier kind or trigger state from lingering.
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags |= own.kind == PhysicsBody::Kind::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                      : btCollisionObject::CF_STATIC_OBJECT;
    if (own.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.setCollisionFlags(flags);
    if (own.kind == PhysicsBody::Kind::Kinematic) b.forceActivationState(DISABLE_DEACTIVATION);
    else b.forceActivationState(ACTIVE_TAG);
    b.setCenterOfMassTransform(ShapeWorldPose(c.transform(), c.ShapeCenter()));
    AddToWorld(own);
    own.shapeDirty = false;
}

// Rebuilds the body's shape, mass and Bullet frame from its colliders. Sync calls it for a dirty
// body, and Unregister calls it directly when a collider leaves, so it reads the local poses again
// itself instead of relying on SyncCollider.
void Physics3DWorld::RebuildBody(Rigidbody& rb) {
    PhysicsBody& body = *rb.body_;
    RemoveFromWorld(body);
    const bool dynamic = !rb.isKinematic;
    body.kind = dynamic ? PhysicsBody::Kind::Dynamic : PhysicsBody::Kind::Kinematic;
    body.isTrigger = false;
    body.layer = rb.gameObject().layer;
    const float mass = std::isfinite(rb.mass) && rb.mass > 0 ? rb.mass : 1.0f;
    // applied holds the value as it was given, so a mass of -2 that has already been reported is
    // not reported again at the next rebuild.
    if (!(std::isfinite(rb.mass) && rb.mass > 0) && body.applied.mass != rb.mass)
        Debug::LogWarning("Rigidbody on \"" + rb.gameObject().name + "\": mass must be above 0; using 1");

    const Transform& t = rb.transform();
    const Vector3 origin = t.position();
    const Quaternion inv = glm::inverse(t.rotation());
    for (Collider* c : body.colliders) {
        EnsureShape(*c, dynamic, false);
        c->localPosition_ = inv * (c->transform().TransformPoint(c->ShapeCenter()) - origin);
        c->localRotation_ = inv * c->transform().rotation();
    }

    // Kept until the function returns, because the Bullet object points at the old compound until
    // setCollisionShape below.
    std::unique_ptr<btCompoundShape> oldCompound = std::move(body.compound);
    btCollisionShape* shape = emptyShape_.get();
    btTransform offset = btTransform::getIdentity();
    // A solid cube's inertia is mass * (1 + 1) / 12 for sides of 1 m, which is mass / 6.
    btVector3 inertia(mass / 6.0f, mass / 6.0f, mass / 6.0f);  // a 1 m cube's, for a body with no shape
    // A single collider is used directly, without a compound. The Bullet frame then sits at the
    // shape's centre, and offset records where that is relative to the object.
    if (body.colliders.size() == 1) {
        Collider& c = *body.colliders.front();
        shape = c.shape_.get();
        offset = ToBt(c.localPosition_, c.localRotation_);
        if (dynamic) shape->calculateLocalInertia(mass, inertia);
    } else if (body.colliders.size() > 1) {
        const int n = static_cast<int>(body.colliders.size());
        body.compound = std::make_unique<btCompoundShape>(true, n);
        std::vector<btScalar> masses;
        btScalar volumeSum = 0;
        for (Collider* c : body.colliders) {
            body.compound->addChildShape(ToBt(c->localPosition_, c->localRotation_), c->shape_.get());
            btVector3 lo, hi;
            c->shape_->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 e = hi - lo;
            // Mass is shared out by the volume of each shape's bounding box, not its exact volume:
            // boxes of 1 and 3 cubic metres under a mass of 8 get 2 and 6. The small floor keeps
            // flat or empty shapes from making the sum zero.
            masses.push_back(std::max(e.x() * e.y() * e.z(), btScalar(1e-9)));
            volumeSum += masses.back();
        }
        if (dynamic) {
            // Bullet turns a body about its frame's origin: put the frame at
            // the centre of mass, along the principal axes.
            for (btScalar& m : masses) m = mass * m / volumeSum;
            btTransform principal;
            body.compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
            // Children are expressed again relative to the new frame so they stay put in the
            // world. Equal masses at x = 0 and 2 put the centre at 1, so the children move to -1
            // and 1 and offset carries the 1. A kinematic compound skips this and keeps the
            // object's own frame.
            const btTransform toPrincipal = principal.inverse();
            for (int i = 0; i < n; ++i)
                body.compound->updateChildTransform(i, toPrincipal * body.compound->getChildTransform(i), false);
            body.compound->recalculateLocalAabb();
            offset = principal;
        }
        shape = body.compound.get();
    }
    // Bullet's pose is the object's pose times offset, and WriteBack multiplies by offsetInverse
    // to get back. Both must change together, or the object would jump after the next step.
    body.offset = offset;
    body.offsetInverse = offset.inverse();
    body.inertia = inertia;
    body.object.setCollisionShape(shape);
    // Needs the new inertia stored and the new shape set, since the continuous detection sizes are
    // measured on it, and must precede AddToWorld so that Bullet sees the final flags.
    ApplySettings(rb);
    body.object.setCenterOfMassTransform(ToBt(origin, t.rotation()) * offset);
    AddToWorld(body);
    if (dynamic) body.object.activate(true);
    body.seenStamp = t.changeStamp();
    // Cleared at the end because EnsureShape above may have set it again.
    body.shapeDirty = false;
}

void Physics3DWorld::ApplySettings(Rigidbody& rb) {
    PhysicsBody& body = *rb.body_;
    btRigidBody& b = body.object;
    const bool kinematic = rb.isKinematic;
    const float mass = std::isfinite(rb.mass) && rb.mass > 0 ? rb.mass : 1.0f;
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (kinematic) {
        // Zero mass makes Bullet mark the body static, so the collision flags are written after
        // this call and replace that mark.
        b.setMassProps(0, btVector3(0, 0, 0));
        b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.setMassProps(mass, body.inertia);
        b.setCollisionFlags(flags);
        // Lifts the stay-awake state a kinematic body was given. Other states are left alone, so
        // applying settings does not by itself wake a sleeping body.
        if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
    }
    // setMassProps changes the inertia in the body's own axes; this carries it over to world axes.
    b.updateInertiaTensor();

    const float dt = runtime_.timeState.fixedDeltaTime;
    b.setDamping(DampingFor(rb.drag, dt), DampingFor(rb.angularDrag, dt));

    if (rb.useGravity) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(ToBt(gravity_));
    } else {
        // Without the flag Bullet would overwrite the zero gravity below with the world's when the
        // body is added or the world's gravity changes.
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }

    const int c = static_cast<int>(rb.constraints);
    // A factor of 0 stops forces and impulses from changing speed on that axis, so freezing Y
    // position alone gives (1, 0, 1).
    auto keep = [c](RigidbodyConstraints f) { return (c & static_cast<int>(f)) ? btScalar(0) : btScalar(1); };
    b.setLinearFactor(btVector3(keep(RigidbodyConstraints::FreezePositionX),
                                keep(RigidbodyConstraints::FreezePositionY),
                                keep(RigidbodyConstraints::FreezePositionZ)));
    b.setAngularFactor(btVector3(keep(RigidbodyConstraints::FreezeRotationX),
                                 keep(RigidbodyConstraints::FreezeRotationY),
                                 keep(RigidbodyConstraints::FreezeRotationZ)));

    const int mode = static_cast<int>(rb.collisionDetectionMode);
    if (mode < 0 || mode > 3)
        Debug::LogError("Rigidbody on \"" + rb.gameObject().name + "\": unknown collisionDetectionMode " +
                        std::to_string(mode) + "; using Discrete");
    if (mode > 0 && mode <= 3 && b.getCollisionShape()) {
        // Sweep a sphere that fits inside the shape once the body moves more
        // than half of it in a step.
        btVector3 lo, hi;
        b.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 e = (hi - lo) * btScalar(0.5);
        // Half the shortest side of the bounds: bounds of 1 by 2 by 4 give r = 0.5, so sweeping
        // starts at 0.25 m of travel per step with a sphere of radius 0.4. Modes 1 to 3 are
        // treated alike.
        const btScalar r = std::max(btScalar(1e-3), std::min({e.x(), e.y(), e.z()}));
        b.setCcdMotionThreshold(r * btScalar(0.5));
        b.setCcdSweptSphereRadius(r * btScalar(0.8));
    } else {
        b.setCcdMotionThreshold(0);
        b.setCcdSweptSphereRadius(0);
    }

    body.applied = {rb.mass,       rb.drag, rb.angularDrag, rb.useGravity, rb.isKinematic, rb.collisionDetectionMode,
                    rb.constraints};
}

// Compares the component's fields with the last applied copy and does the least work that covers
// the change. Mass and isKinematic need a full rebuild, as they affect inertia and the kind of
// shape; the rest can be set in place.
void Physics3DWorld::SyncBody(Rigidbody& rb) {
    PhysicsBody& body = *rb.body_;
    const PhysicsBody::Applied want{
        rb.mass, rb.drag, rb.angularDrag, rb.useGravity, rb.isKinematic, rb.collisionDetectionMode, rb.constraints};
    if (body.shapeDirty || want.mass != body.applied.mass || want.isKinematic != body.applied.isKinematic) {
        RebuildBody(rb);
    } else if (!(want == body.applied)) {
        ApplySettings(rb);
        body.object.activate(true);
    }
    if (rb.gameObject().layer != body.layer) {
        body.layer = rb.gameObject().layer;
        // Bullet stores group and mask when a body is added, so a new layer means adding it again.
        // After a rebuild the layers already match and this is skipped.
        Readd(body);
    }
    const Transform& t = rb.transform();
    if (t.changeStamp() != body.seenStamp) {
        // Game code moved the object: a kinematic body travels there during
        // the step (Bullet derives its velocity), a dynamic one jumps.
        const btTransform to = ToBt(t.position(), t.rotation()) * body.offset;
        if (rb.isKinematic) {
            body.object.setWorldTransform(to);
        } else {
            // Also resets the pose Bullet interpolates from, so the jump itself is not turned into
            // velocity.
            body.object.setCenterOfMassTransform(to);
            body.object.activate(true);
        }
        world_->updateSingleAabb(&body.object);
        body.seenStamp = t.changeStamp();
    }
    // Placed after the transform check so that a requested move wins over a changed transform. The
    // target stays set until WriteBack, so a query that syncs before the step does not lose it.
    if (rb.hasMoveTarget_ && rb.isKinematic) {
        body.object.setWorldTransform(ToBt(rb.movePosition_, rb.moveRotation_) * body.offset);
        world_->updateSingleAabb(&body.object);
    }
    // WriteBack uses this to tell a body that fell asleep during the step, whose last pose still
    // has to be written, from one that slept throughout.
    body.wasActive = body.object.isActive();
    body.preStepVelocity = body.object.getLinearVelocity();
}

void Physics3DWorld::AddToWorld(PhysicsBody& body) {
    if (body.inWorld) return;
    // Pairs are admitted by ShouldCollide; the group and mask carry the
    // layer rules to Bullet's own sweeps (continuous detection), which only
    // look at these.
    const int layer = body.layer >= 0 && body.layer < 32 ? body.layer : 0;
    // The shift is unsigned because layer 31 would overflow a signed int. Layer 3 gives group 8;
    // an invalid layer is treated as layer 0 here.
    const auto group = static_cast<int>(1u << layer);
    const auto mask = static_cast<int>(matrix_.MaskOf(layer));
    world_->addRigidBody(&body.object, group, mask);
    body.inWorld = true;
}

void Physics3DWorld::RemoveFromWorld(PhysicsBody& body) {
    if (!body.inWorld) return;
    world_->removeRigidBody(&body.object);
    body.inWorld = false;
}

// Removing the object drops its cached pairs, and adding it makes the broadphase ask the filter
// about each overlap again. An object outside the world is left there.
void Physics3DWorld::Readd(PhysicsBody& body) {
    if (!body.inWorld) return;
    RemoveFromWorld(body);
    AddToWorld(body);
    body.object.activate(true);
}

// Takes effect for the pairs that end while the scene's components leave; AfterSceneLoad must
// follow, or contacts stay silent.
void Physics3DWorld::BeforeSceneUnload() { contacts_->SetSuppressed(true); }

void Physics3DWorld::AfterSceneLoad() { contacts_->SetSuppressed(false); }

// ---- the step ---------------------------------------------------------------------

void Physics3DWorld::FixedStep() {
    Sync();
    const float dt = runtime_.timeState.fixedDeltaTime;
    // Written so that NaN is refused along with zero and negative values. The scene has been
    // synced by then, but nothing moves and no contacts are reported.
    if (!(dt > 0)) return;
    ++steps_;
    // Zero substeps make Bullet advance by exactly dt in one go, without its own accumulator, so
    // one call here is one physics step.
    world_->stepSimulation(dt, 0);
    // Comes before Dispatch so that behaviours called for a contact find the transforms where the
    // step left them.
    WriteBack();
    contacts_->Scan(*dispatcher_);
    contacts_->Dispatch();
}

void Physics3DWorld::WriteBack() {
    for (Rigidbody* rb : bodies_) {
        PhysicsBody& body = *rb->body_;
        if (!body.inWorld) continue;
        Transform& t = rb->transform();
        if (body.kind == PhysicsBody::Kind::Dynamic) {
            if (!body.wasActive && !body.object.isActive()) continue;
            const btTransform pose = body.object.getWorldTransform() * body.offsetInverse;
            t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        } else if (rb->hasMoveTarget_) {
            // Writes the requested pose itself rather than Bullet's copy, which avoids rounding
            // from the trip through offset.
            t.SetPositionAndRotation(rb->movePosition_, rb->moveRotation_);
            rb->hasMoveTarget_ = false;
        } else {
            continue;
        }
        // These writes are physics' own: not moves to carry back next step.
        body.seenStamp = t.changeStamp();
        // Colliders of the body moved along with it and need no new look. Triggers that follow it
        // are not in this list, so Sync still sees them as moved and brings their objects along.
        for (Collider* c : body.colliders) c->seenStamp_ = c->transform().changeStamp();
    }
}

// ---- queries ----------------------------------------------------------------------

namespace {

// Whether a collision object may be reported at all (before its shape is hit).
bool Admit(const btBroadphaseProxy* proxy, bool hitTriggers) {
    const PhysicsBody* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return body && (hitTriggers || !body->isTrigger);
}

bool LayerPasses(const Collider* c, LayerMask mask) {
    return c && c->IsAlive() && mask.Contains(c->gameObject().layer);
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, LayerMask m, bool triggers)
        : ClosestRayResultCallback(from, to), mask(m), hitTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Admit(proxy, hitTriggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const PhysicsBody* body = BodyOf(r.m_collisionObject);
        // For a compound, Bullet reports the child's index as the triangle index.
        Collider* c = body ? body->ColliderAt(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1) : nullptr;
        // Returning the unchanged fraction ignores this hit without shortening the ray, so a
        // collider behind it can still be found.
        if (!LayerPasses(c, mask)) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    LayerMask mask;
    bool hitTriggers;
    Collider* collider = nullptr;
};

struct SphereOverlap : btCollisionWorld::ContactResultCallback {
    SphereOverlap(const btCollisionObject* p, LayerMask m, bool triggers) : probe(p), mask(m), hitTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Admit(proxy, hitTriggers); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        // Bullet may hand over the two objects in either order, so the probe is recognised by
        // address and the other side's index is used.
        const bool probeFirst = w0->getCollisionObject() == probe;
        const PhysicsBody* body = BodyOf((probeFirst ? w1 : w0)->getCollisionObject());
        Collider* c = body ? body->ColliderAt(probeFirst ? index1 : index0) : nullptr;
        // Several contact points or triangles of one collider arrive separately; the search keeps
        // it in the list once.
        if (LayerPasses(c, mask) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
    const btCollisionObject* probe;
    LayerMask mask;
    bool hitTriggers;
    std::vector<Collider*> found;
};

}  // namespace

bool Physics3DWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                             bool hitTriggers, RaycastHit* hit) {
    const float length = glm::length(direction);
    // The negated comparisons also turn away NaN in the direction or the distance.
    if (!(length > 0) || !Finite(origin) || !(maxDistance > 0)) return false;
    Sync();
    // Bullet needs an end point; "infinite" rays stop far beyond any level.
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    const Vector3 dir = direction / length;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    ClosestRay cb(from, to, mask, hitTriggers);
    world_->rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.collider) return false;
    if (hit) {
        Collider& c = *cb.collider;
        Rigidbody* rb = c.attachedRigidbody();
        hit->point = FromBt(cb.m_hitPointWorld);
        hit->normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
        // The fraction runs from 0 at the origin to 1 at the end point, so with a reach of 20 a
        // fraction of 0.25 is 5 m.
        hit->distance = reach * static_cast<float>(cb.m_closestHitFraction);
        hit->collider = &c;
        hit->rigidbody = rb;
        hit->transform = rb ? &rb->transform() : &c.transform();
    }
    return true;
}

std::vector<Collider*> Physics3DWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                     bool hitTriggers) {
    if (!(radius >= 0) || !std::isfinite(radius) || !Finite(center)) return {};
    Sync();
    // A radius of 0 is accepted and tested as a tiny sphere, so asking about a single point still
    // works.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    SphereOverlap cb(&probe, mask, hitTriggers);
    // The probe is never added to the world; Bullet tests it against the objects there and calls
    // addSingleResult for the contact points it finds.
    world_->contactTest(&probe, cb);
    return cb.found;
}

}  // namespace engine
