#include "engine/physics2d/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

LD_COMPONENT(Collider2D) { Collider2D::Reflect(t); }

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
    t.Field("isTrigger", &Collider2D::isTrigger_);
    t.Field("offset", &Collider2D::offset_);
    t.Field("density", &Collider2D::density_);
    t.Field("sharedMaterial", &Collider2D::sharedMaterial_);
}

Collider2D::~Collider2D() {
    // Only reached without OnDisable when an object is freed outside the
    // lifecycle; no callbacks from a destructor.
    if (world_) world_->RemoveCollider(*this, true);
}

void Collider2D::OnEnable() { Physics2DWorld::Current().AddCollider(*this); }

void Collider2D::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
    if (Physics2DWorld* w = Physics2DWorld::Find()) w->ForgetCollider(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeDirty_ = true;
}

void Collider2D::SetOffset(Vector2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    shapeDirty_ = true;
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    shapeDirty_ = true;
}

void Collider2D::SetSharedMaterial(Ref<PhysicsMaterial2D> material) {
    sharedMaterial_ = std::move(material);
    shapeDirty_ = true;
}

namespace {
const PhysicsMaterial2D* MaterialOf(const Collider2D& c) {
    if (const PhysicsMaterial2D* m = c.sharedMaterial().get()) return m;
    if (const Rigidbody2D* rb = c.attachedRigidbody()) return rb->sharedMaterial().get();
    return nullptr;
}
}  // namespace

float Collider2D::friction() const {
    const PhysicsMaterial2D* m = MaterialOf(*this);
    return m ? m->friction : PhysicsMaterial2D().friction;
}

float Collider2D::bounciness() const {
    const PhysicsMaterial2D* m = MaterialOf(*this);
    return m ? m->bounciness : PhysicsMaterial2D().bounciness;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (body_) return attached_;
    return GetComponentInParent<Rigidbody2D>();
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!world_) return false;
    world_->SyncTransforms();
    b2CircleShape probe;
    probe.m_radius = 0;
    b2Transform at;
    at.Set(b2Vec2(point.x, point.y), 0);
    for (const b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        for (int i = 0; i < shape->GetChildCount(); ++i)
            if (b2TestOverlap(&probe, 0, shape, i, at, f->GetBody()->GetTransform())) return true;
    }
    return false;
}

}  // namespace engine
