/*
 * Keeps a body's settings as scene data and passes them, with velocities, forces and poses, to a
 * Box2D body owned by the physics world. Awake joins the world and applies the stored settings;
 * enabling and disabling only switch the body on and off, and OnDestroy or the destructor leaves.
 * Methods look the Box2D body up through Body() and cope with there being none: setters keep their
 * value for Awake, getters fall back to stored data, the transform or zero. Poses set here go to
 * transform and body together, while MovePosition and MoveRotation leave a request for the next
 * step.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

LD_ENUM(RigidbodyType2D, {
                             {"Dynamic", RigidbodyType2D::Dynamic},
                             {"Kinematic", RigidbodyType2D::Kinematic},
                             {"Static", RigidbodyType2D::Static},
                         });

LD_ENUM(ForceMode2D, {{"Force", ForceMode2D::Force}, {"Impulse", ForceMode2D::Impulse}});

LD_ENUM(RigidbodyConstraints2D, {
                                    {"None", RigidbodyConstraints2D::None},
                                    {"FreezePositionX", RigidbodyConstraints2D::FreezePositionX},
                                    {"FreezePositionY", RigidbodyConstraints2D::FreezePositionY},
                                    {"FreezePosition", RigidbodyConstraints2D::FreezePosition},
                                    {"FreezeRotation", RigidbodyConstraints2D::FreezeRotation},
                                    {"FreezeAll", RigidbodyConstraints2D::FreezeAll},
                                });

LD_COMPONENT(Rigidbody2D) { Rigidbody2D::Reflect(t); }

// Scene data goes straight into these fields, past the setters, so Awake checks the mass and
// applies the settings itself. World, id and early moves are run-time state and stay out.
void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
    t.Field("bodyType", &Rigidbody2D::bodyType_);
    t.Field("simulated", &Rigidbody2D::simulated_);
    t.Field("useAutoMass", &Rigidbody2D::useAutoMass_);
    t.Field("mass", &Rigidbody2D::mass_);
    t.Field("gravityScale", &Rigidbody2D::gravityScale_);
    t.Field("drag", &Rigidbody2D::drag_);
    t.Field("angularDrag", &Rigidbody2D::angularDrag_);
    t.Field("constraints", &Rigidbody2D::constraints_);
    t.Field("sharedMaterial", &Rigidbody2D::sharedMaterial_);
}

namespace {

// Floor for SetMass: Box2D would turn a mass of 0 or less into 1 kg.
constexpr float kMinMass = 1e-4f;

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    // Reached only by a value outside the enum.
    return b2_dynamicBody;
}

b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
Vector2 V2(const b2Vec2& v) { return {v.x, v.y}; }
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
    // OnDestroy has already cleared world_ if it ran, so the body is removed once.
    if (world_) LeaveWorld();
}

void Rigidbody2D::Awake() {
    if (world_) return;
    if (!(mass_ > 0) || !std::isfinite(mass_)) {
        Debug::LogError("Rigidbody2D on \"" + gameObject().name + "\": mass must be above 0; using 1", this);
        mass_ = 1;
    }
    Physics2DWorld& world = Physics2DWorld::Current();
    id_ = world.AddBody(*this);
    // Must be set before ApplySettings, which finds the body through world_ and id_ and would
    // otherwise do nothing.
    world_ = &world;
    ApplySettings();
    if (earlyMove_) world.RequestMove(id_, *earlyMove_);
    if (earlyTurn_) world.RequestTurn(id_, *earlyTurn_);
    earlyMove_.reset();
    earlyTurn_.reset();
}

void Rigidbody2D::OnEnable() {
    if (world_) world_->ActivateBody(id_);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->DeactivateBody(id_);
}

void Rigidbody2D::OnDestroy() {
    if (world_) LeaveWorld();
}

void Rigidbody2D::LeaveWorld() {
    Physics2DWorld* world = world_;
    const SlotId id = id_;
    // Cleared before the removal, so code reached from RemoveBody finds no body here and can't
    // remove it twice.
    ForgetWorld();
    world->RemoveBody(id);
}

void Rigidbody2D::ForgetWorld() {
    world_ = nullptr;
    id_ = {};
}

b2Body* Rigidbody2D::Body() const { return world_ ? world_->Box2DBody(id_) : nullptr; }

void Rigidbody2D::ApplySettings() {
    b2Body* body = Body();
    if (!body) return;
    body->SetLinearDamping(drag_);
    body->SetAngularDamping(angularDrag_);
    body->SetGravityScale(gravityScale_);
    // A changed rotation lock makes Box2D recompute the mass from the shapes, so ApplyMass has to
    // come last.
    body->SetFixedRotation(freezeRotation());
    ApplyMass();
}

// Starts from the mass Box2D derives from shapes and densities, then scales it to mass_. If the
// shapes give 2 kg and inertia 0.5, a mass_ of 6 makes the inertia 1.5; the centre of mass stays.
void Rigidbody2D::ApplyMass() {
    b2Body* body = Body();
    if (!body) return;
    body->ResetMassData();
    if (bodyType_ != RigidbodyType2D::Dynamic || useAutoMass_) return;
    // The given mass, spread the way the shapes spread it.
    b2MassData md;
    body->GetMassData(&md);
    if (md.mass > 0) {
        md.I *= mass_ / md.mass;
    } else {
        // No shape gives mass yet: all of it sits at the body's origin, and with no inertia
        // torques don't turn it.
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = mass_;
    body->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    b2Body* body = Body();
    if (type == bodyType_) return;
    // Set before ApplyMass, which reads it to decide whether mass_ counts.
    bodyType_ = type;
    if (!body) return;
    body->SetType(ToBox2D(type));
    ApplyMass();
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    // Switching kinematic off gives a dynamic body even if it was static.
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    if (world_) world_->SetBodySimulated(id_, simulated);
}

float Rigidbody2D::mass() const {
    b2Body* body = Body();
    // Box2D reports 0 for static and kinematic bodies, so the stored mass is returned for them.
    return body && bodyType_ == RigidbodyType2D::Dynamic ? body->GetMass() : mass_;
}

void Rigidbody2D::SetMass(float kilograms) {
    if (!std::isfinite(kilograms)) return;
    mass_ = kilograms < kMinMass ? kMinMass : kilograms;
    ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    useAutoMass_ = autoMass;
    ApplyMass();
}

float Rigidbody2D::inertia() const {
    b2Body* body = Body();
    if (!body) return 0;
    const b2Vec2 c = body->GetLocalCenter();
    // Box2D gives the inertia about the body's origin; the parallel axis theorem moves it to the
    // centre of mass. With 2 kg, a centre 0.5 away and 0.8 from Box2D, the result is 0.8 - 2 *
    // 0.25 = 0.3.
    return body->GetInertia() - body->GetMass() * b2Dot(c, c);
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    b2Body* body = Body();
    return body ? V2(body->GetWorldCenter()) : position();
}

void Rigidbody2D::SetGravityScale(float scale) {
    b2Body* body = Body();
    gravityScale_ = scale;
    if (body) body->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    b2Body* body = Body();
    drag_ = drag < 0 ? 0 : drag;
    if (body) body->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    b2Body* body = Body();
    angularDrag_ = drag < 0 ? 0 : drag;
    if (body) body->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    b2Body* body = Body();
    constraints_ = constraints;
    if (!body) return;
    body->SetFixedRotation(freezeRotation());
    ApplyMass();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    // Clears the rotation bit and keeps the position bits: unfreezing FreezeAll (7) leaves
    // FreezePosition (3).
    const int bits = static_cast<int>(constraints_) & ~static_cast<int>(RigidbodyConstraints2D::FreezeRotation);
    SetConstraints(static_cast<RigidbodyConstraints2D>(
        bits | (freeze ? static_cast<int>(RigidbodyConstraints2D::FreezeRotation) : 0)));
}

void Rigidbody2D::SetSharedMaterial(Ref<PhysicsMaterial2D> material) {
    sharedMaterial_ = std::move(material);
    // Fixtures aren't touched here: colliders under this object look for their body again at the
    // next sync.
    if (world_) world_->ReattachUnder(transform());
}

Vector2 Rigidbody2D::velocity() const {
    b2Body* body = Body();
    return body ? V2(body->GetLinearVelocity()) : Vector2(0, 0);
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    b2Body* body = Body();
    if (body && Finite(v)) body->SetLinearVelocity(B2(v));
}

float Rigidbody2D::angularVelocity() const {
    b2Body* body = Body();
    return body ? body->GetAngularVelocity() * Mathf::Rad2Deg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    b2Body* body = Body();
    if (body && std::isfinite(degreesPerSecond)) body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
    b2Body* body = Body();
    return body ? V2(body->GetLinearVelocityFromWorldPoint(B2(worldPoint))) : Vector2(0, 0);
}

Vector2 Rigidbody2D::position() const {
    b2Body* body = Body();
    // Box2D's pose, so a Transform written directly shows here only after the next sync.
    if (body) return V2(body->GetPosition());
    const Vector3 p = transform().position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    b2Body* body = Body();
    if (body) return body->GetAngle() * Mathf::Rad2Deg;
    return transform().eulerAngles().z;
}

void Rigidbody2D::SetPosition(Vector2 p) {
    if (!Finite(p)) return;
    Transform& t = transform();
    t.SetPosition({p.x, p.y, t.position().z});
    b2Body* body = Body();
    if (!body) return;
    body->SetTransform(B2(p), body->GetAngle());
    // SetTransform doesn't wake a sleeping body, which would otherwise hang where it was put.
    if (bodyType_ != RigidbodyType2D::Static) body->SetAwake(true);
    // Comes after the transform write, so the world can record that write as its own and not as a
    // move to sync.
    world_->BodyPoseWritten(id_, true, false);
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    Transform& t = transform();
    // Replaces the whole rotation: a tilt about x or y is lost.
    t.SetRotation(glm::angleAxis(degrees * Mathf::Deg2Rad, Vector3(0, 0, 1)));
    b2Body* body = Body();
    if (!body) return;
    body->SetTransform(body->GetPosition(), degrees * Mathf::Deg2Rad);
    if (bodyType_ != RigidbodyType2D::Static) body->SetAwake(true);
    world_->BodyPoseWritten(id_, false, true);
}

void Rigidbody2D::MovePosition(Vector2 p) {
    if (!Finite(p)) return;
    if (world_) world_->RequestMove(id_, p);
    else earlyMove_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    if (world_) world_->RequestTurn(id_, degrees * Mathf::Deg2Rad);
    else earlyTurn_ = degrees * Mathf::Deg2Rad;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body* body = Body();
    if (!body || bodyType_ != RigidbodyType2D::Dynamic || !Finite(force)) return;
    // An impulse changes the velocity at once, a force builds up until the step: 4 on a 2 kg body
    // adds 2 units per second as an impulse, but 0.04 as a force over a 0.02 s step. The true
    // wakes the body.
    if (mode == ForceMode2D::Impulse) body->ApplyLinearImpulseToCenter(B2(force), true);
    else body->ApplyForceToCenter(B2(force), true);
}

void Rigidbody2D::AddRelativeForce(Vector2 localForce, ForceMode2D mode) {
    b2Body* body = Body();
    if (!body) return;
    // Turns the force by the body's angle: at 90 degrees, (1, 0) becomes (0, 1). AddForce does the
    // remaining checks.
    AddForce(V2(b2Mul(body->GetTransform().q, B2(localForce))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    b2Body* body = Body();
    if (!body || bodyType_ != RigidbodyType2D::Dynamic || !Finite(force) || !Finite(worldPoint)) return;
    // Off the centre of mass this also spins the body: (0, 2) applied 3 to its right gives a
    // turning effect of 6.
    if (mode == ForceMode2D::Impulse) body->ApplyLinearImpulse(B2(force), B2(worldPoint), true);
    else body->ApplyForce(B2(force), B2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* body = Body();
    if (!body || bodyType_ != RigidbodyType2D::Dynamic || !std::isfinite(torque)) return;
    if (mode == ForceMode2D::Impulse) body->ApplyAngularImpulse(torque, true);
    else body->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsAwake() const {
    b2Body* body = Body();
    // False without a body, so IsSleeping is then true.
    return body && body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    b2Body* body = Body();
    if (body) body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    b2Body* body = Body();
    // Box2D also zeroes the velocities and drops the forces gathered so far.
    if (body) body->SetAwake(false);
}

}  // namespace engine
