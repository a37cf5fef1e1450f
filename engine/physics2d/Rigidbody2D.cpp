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

constexpr float kMinMass = 1e-4f;

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
Vector2 V2(const b2Vec2& v) { return {v.x, v.y}; }
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::Awake() { Physics2DWorld::Current().AddBody(*this); }

void Rigidbody2D::OnEnable() {
    if (world_) world_->ActivateBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->DeactivateBody(*this);
}

void Rigidbody2D::OnDestroy() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::ApplySettings() {
    if (!body_) return;
    body_->SetLinearDamping(drag_);
    body_->SetAngularDamping(angularDrag_);
    body_->SetGravityScale(gravityScale_);
    body_->SetFixedRotation(freezeRotation());
    ApplyMass();
}

void Rigidbody2D::ApplyMass() {
    massDirty_ = false;
    if (!body_) return;
    body_->ResetMassData();
    if (bodyType_ != RigidbodyType2D::Dynamic || useAutoMass_) return;
    // The given mass, spread the way the shapes spread it.
    b2MassData md;
    body_->GetMassData(&md);
    if (md.mass > 0) {
        md.I *= mass_ / md.mass;
    } else {
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = mass_;
    body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    if (!body_) return;
    body_->SetType(ToBox2D(type));
    ApplyMass();
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    if (body_ && active_) body_->SetEnabled(simulated);
}

float Rigidbody2D::mass() const {
    return body_ && bodyType_ == RigidbodyType2D::Dynamic ? body_->GetMass() : mass_;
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
    if (!body_) return 0;
    const b2Vec2 c = body_->GetLocalCenter();
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

Vector2 Rigidbody2D::worldCenterOfMass() const { return body_ ? V2(body_->GetWorldCenter()) : position(); }

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag < 0 ? 0 : drag;
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag < 0 ? 0 : drag;
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    constraints_ = constraints;
    if (!body_) return;
    body_->SetFixedRotation(freezeRotation());
    ApplyMass();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    const int bits = static_cast<int>(constraints_) & ~static_cast<int>(RigidbodyConstraints2D::FreezeRotation);
    SetConstraints(static_cast<RigidbodyConstraints2D>(bits | (freeze ? static_cast<int>(RigidbodyConstraints2D::FreezeRotation) : 0)));
}

void Rigidbody2D::SetSharedMaterial(Ref<PhysicsMaterial2D> material) {
    sharedMaterial_ = std::move(material);
    if (world_) world_->ReattachUnder(transform());
}

Vector2 Rigidbody2D::velocity() const { return body_ ? V2(body_->GetLinearVelocity()) : Vector2(0, 0); }

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (body_ && Finite(v)) body_->SetLinearVelocity(B2(v));
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : 0.0f; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body_ && std::isfinite(degreesPerSecond)) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
    return body_ ? V2(body_->GetLinearVelocityFromWorldPoint(B2(worldPoint))) : Vector2(0, 0);
}

Vector2 Rigidbody2D::position() const {
    if (body_) return V2(body_->GetPosition());
    const Vector3 p = transform().position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (body_) return body_->GetAngle() * Mathf::Rad2Deg;
    return transform().eulerAngles().z;
}

void Rigidbody2D::SetPosition(Vector2 p) {
    if (!Finite(p)) return;
    Transform& t = transform();
    t.SetPosition({p.x, p.y, t.position().z});
    if (!body_) return;
    body_->SetTransform(B2(p), body_->GetAngle());
    if (bodyType_ != RigidbodyType2D::Static) body_->SetAwake(true);
    writtenPos_ = p;
    seenStamp_ = t.changeStamp();
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    Transform& t = transform();
    t.SetRotation(glm::angleAxis(degrees * Mathf::Deg2Rad, Vector3(0, 0, 1)));
    if (!body_) return;
    body_->SetTransform(body_->GetPosition(), degrees * Mathf::Deg2Rad);
    if (bodyType_ != RigidbodyType2D::Static) body_->SetAwake(true);
    writtenAngle_ = body_->GetAngle();
    seenStamp_ = t.changeStamp();
}

void Rigidbody2D::MovePosition(Vector2 p) {
    if (!Finite(p)) return;
    moveTarget_ = p;
    hasMove_ = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    turnTarget_ = degrees * Mathf::Deg2Rad;
    hasTurn_ = true;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_ || bodyType_ != RigidbodyType2D::Dynamic || !Finite(force)) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(B2(force), true);
    else body_->ApplyForceToCenter(B2(force), true);
}

void Rigidbody2D::AddRelativeForce(Vector2 localForce, ForceMode2D mode) {
    if (!body_) return;
    AddForce(V2(b2Mul(body_->GetTransform().q, B2(localForce))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!body_ || bodyType_ != RigidbodyType2D::Dynamic || !Finite(force) || !Finite(worldPoint)) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(B2(force), B2(worldPoint), true);
    else body_->ApplyForce(B2(force), B2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || bodyType_ != RigidbodyType2D::Dynamic || !std::isfinite(torque)) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
    else body_->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

}  // namespace engine
