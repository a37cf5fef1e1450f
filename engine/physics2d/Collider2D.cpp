/*
 * Keeps a collider's scene data and its membership of a physics world. OnEnable registers it and
 * stores the id, LeaveWorld undoes that, and a non-null world_ means registered in between.
 * Setters change only the fields and mark the shape dirty, leaving the Box2D side to the world.
 * Queries go through the id, and outside a world they report no shapes and no overlap.
 */
#include "engine/physics2d/Collider2D.h"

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
    if (world_) LeaveWorld(true);
}

void Collider2D::OnEnable() {
    if (world_) return;
    Physics2DWorld& world = Physics2DWorld::Current();
    id_ = world.AddCollider(*this);
    world_ = &world;
}

void Collider2D::OnDisable() {
    if (world_) LeaveWorld(false);
}

void Collider2D::LeaveWorld(bool quiet) {
    // Out first: the exits delivered on the way out may enable it again.
    Physics2DWorld* world = world_;
    const SlotId id = id_;
    ForgetWorld();
    world->RemoveCollider(id, quiet);
}

// Only clears this side's link; the world is not told, so whoever calls it must see to the world's
// own entry.
void Collider2D::ForgetWorld() {
    world_ = nullptr;
    id_ = {};
}

void Collider2D::MarkShapeDirty() {
    if (world_) world_->MarkShapeDirty(id_);
}

void Collider2D::OnDestroy() {
    if (Physics2DWorld* w = Physics2DWorld::Find()) w->ForgetCollider(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    MarkShapeDirty();
}

void Collider2D::SetOffset(Vector2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    MarkShapeDirty();
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    MarkShapeDirty();
}

void Collider2D::SetSharedMaterial(Ref<PhysicsMaterial2D> material) {
    sharedMaterial_ = std::move(material);
    MarkShapeDirty();
}

namespace {
// The collider's material wins as a whole over the body's; the two are never mixed. Null means
// neither has one, and the callers then read a default-constructed material.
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

// The world's answer has two levels. An optional holding null is final and means static geometry,
// while an empty optional means the world has no answer, so the hierarchy is searched as it is for
// a collider outside a world.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (world_)
        if (std::optional<Rigidbody2D*> body = world_->AttachedBody(id_)) return *body;
    return GetComponentInParent<Rigidbody2D>();
}

int Collider2D::shapeCount() const { return world_ ? world_->ShapeCount(id_) : 0; }

bool Collider2D::OverlapPoint(Vector2 point) const { return world_ && world_->OverlapPoint(id_, point); }

}  // namespace engine
