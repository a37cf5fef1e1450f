/*
 * Turns a component's calls into operations on the Bullet body it owns. Forces and torques first
 * go through Prepare, which brings Bullet up to date and refuses a body that is not in the world.
 * Pose setters write the Transform first and then teleport the Bullet body, while moves of a
 * kinematic body are only stored as a target. Pose getters read Bullet once the body is in the
 * world and the Transform until then.
 */
#include "engine/physics3d/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics3d/BulletMath.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/PhysicsBody.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

// The Bullet object exists from construction on, so velocities can be read and set before the body
// is registered.
Rigidbody::Rigidbody() : body_(std::make_unique<PhysicsBody>(this, nullptr)) {}

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { Runtime::Current().GetSubsystem<Physics3DWorld>().Register(*this); }

void Rigidbody::OnDisable() {
    // Uses the lookup that may return null, since with no world there is nothing to leave.
    if (auto* world = Runtime::Current().FindSubsystem<Physics3DWorld>()) world->Unregister(*this);
}

bool Rigidbody::Prepare() {
    if (!registered_) return false;
    const PhysicsBody& b = *body_;
    // Forces depend on mass, shape and kinematic state, so a change to these is synced at once.
    // Changes to the other settings, such as drag, do not trigger a Sync here.
    if (b.shapeDirty || b.applied.mass != mass || b.applied.isKinematic != isKinematic)
        Runtime::Current().GetSubsystem<Physics3DWorld>().Sync();
    return body_->inWorld;
}

Vector3 Rigidbody::velocity() const { return FromBt(body_->object.getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vector3& v) {
    body_->object.setLinearVelocity(ToBt(v));
    body_->object.activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return FromBt(body_->object.getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    body_->object.setAngularVelocity(ToBt(w));
    body_->object.activate(true);
}

void Rigidbody::ApplyForce(const Vector3& force, const Vector3* worldPoint, ForceMode mode) {
    // Kinematic bodies move only as game code says; forces do not reach them.
    if (!Prepare() || isKinematic) return;
    btRigidBody& b = body_->object;
    btVector3 f = ToBt(force);
    // Bullet divides by mass, so multiplying first cancels it: with mass 2, an acceleration of 3
    // becomes a force of 6 and still accelerates the body by 3.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass;
    const bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    if (worldPoint) {
        // Bullet wants the point relative to the centre of mass, in world axes; the offset is what
        // produces the torque.
        const btVector3 rel = ToBt(*worldPoint) - b.getCenterOfMassPosition();
        if (instant) b.applyImpulse(f, rel);
        else b.applyForce(f, rel);
    } else {
        if (instant) b.applyCentralImpulse(f);
        else b.applyCentralForce(f);
    }
    b.activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) { ApplyForce(force, nullptr, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    ApplyForce(force, &worldPoint, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!Prepare() || isKinematic) return;
    btRigidBody& b = body_->object;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b.applyTorque(t); break;
        case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
        // Multiplying by the world inertia tensor turns the angular acceleration into a torque,
        // which Bullet's inverse inertia then cancels.
        case ForceMode::Acceleration: b.applyTorque(b.getInvInertiaTensorWorld().inverse() * t); break;
        // Added straight to the velocity, so inertia plays no part; the angular factor has to be
        // applied by hand to keep frozen axes still.
        case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor()); break;
    }
    b.activate(true);
}

Vector3 Rigidbody::position() const {
    if (!registered_ || !body_->inWorld) return transform().position();
    // Undoes the offset that SetPosition applies. With an unrotated body at (5, 0, 0) and an
    // offset of (0, 1, 0), Bullet holds (5, 1, 0) and this returns (5, 0, 0).
    return FromBt((body_->object.getWorldTransform() * body_->offsetInverse).getOrigin());
}

Quaternion Rigidbody::rotation() const {
    if (!registered_ || !body_->inWorld) return transform().rotation();
    return FromBt((body_->object.getWorldTransform() * body_->offsetInverse).getRotation());
}

void Rigidbody::SetPosition(const Vector3& p) {
    // Written before Prepare, so a body outside the world still keeps the new position in its
    // Transform.
    transform().SetPosition(p);
    // Drops a pending kinematic move, which would otherwise outlive the teleport.
    hasMoveTarget_ = false;
    if (!Prepare()) return;
    // A teleport, also for kinematic bodies: nothing is pushed on the way.
    body_->object.setCenterOfMassTransform(ToBt(p, transform().rotation()) * body_->offset);
    body_->object.activate(true);
    // Bullet already has this pose, so the Transform's change is marked as seen.
    body_->seenStamp = transform().changeStamp();
}

void Rigidbody::SetRotation(const Quaternion& q) {
    transform().SetRotation(q);
    hasMoveTarget_ = false;
    if (!Prepare()) return;
    body_->object.setCenterOfMassTransform(ToBt(transform().position(), transform().rotation()) * body_->offset);
    body_->object.activate(true);
    body_->seenStamp = transform().changeStamp();
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!isKinematic) return SetPosition(p);
    // A target is a full pose, so the first move fills in the other half from the current one. If
    // MoveRotation has already set a target, its rotation is kept.
    if (!hasMoveTarget_) moveRotation_ = rotation();
    movePosition_ = p;
    hasMoveTarget_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!isKinematic) return SetRotation(q);
    if (!hasMoveTarget_) movePosition_ = position();
    moveRotation_ = glm::normalize(q);
    hasMoveTarget_ = true;
}

bool Rigidbody::IsSleeping() const {
    // A kinematic body never counts as sleeping, whatever its Bullet activation state.
    return registered_ && body_->inWorld && !isKinematic && !body_->object.isActive();
}

void Rigidbody::WakeUp() { body_->object.activate(true); }

void Rigidbody::Sleep() {
    if (isKinematic) return;
    // Velocities are cleared first so the body does not resume its old motion when it wakes.
    body_->object.setLinearVelocity(btVector3(0, 0, 0));
    body_->object.setAngularVelocity(btVector3(0, 0, 0));
    body_->object.setActivationState(ISLAND_SLEEPING);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (!registered_ || !body_->inWorld) return transform().position();
    return FromBt(body_->object.getCenterOfMassPosition());
}

}  // namespace engine

using engine::CollisionDetectionMode;
using engine::Rigidbody;
using engine::RigidbodyConstraints;

LD_ENUM(CollisionDetectionMode, {{"Discrete", CollisionDetectionMode::Discrete},
                                 {"Continuous", CollisionDetectionMode::Continuous},
                                 {"ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic},
                                 {"ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative}});

LD_ENUM(RigidbodyConstraints, {{"None", RigidbodyConstraints::None},
                               {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                               {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                               {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                               {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                               {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                               {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                               {"FreezePosition", RigidbodyConstraints::FreezePosition},
                               {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                               {"FreezeAll", RigidbodyConstraints::FreezeAll}});

// Only the settings are listed as fields; velocity and a pending move target are not.
LD_COMPONENT(Rigidbody) {
    t.Field("mass", &Rigidbody::mass);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode);
    t.Field("constraints", &Rigidbody::constraints);
}
