#pragma once
// The base of the 2D collision shapes. A collider joins the nearest
// Rigidbody2D on its object or above it (several colliders on one body make
// a compound body, offset by their local poses); with no body above it, it is
// static level geometry. Its object's layer is the collider's layer.
//
// Changes (shape fields, trigger flag, material, moving the object) reach the
// physics world before the next step or query. Contact callbacks go to the
// Behaviours of the collider's object and, when different, of its body's
// object (see Physics2DWorld for the order and the rules on disabling).

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/SlotId.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/ShapeBuilder2D.h"

namespace engine {

template <class T>
class TypeBuilder;
class Physics2DWorld;
class Rigidbody2D;

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    // Mass per area, used when the body computes its mass from its shapes.
    float density() const { return density_; }
    void SetDensity(float density);
    // The collider's own material; missing: the body's, then the default
    // (friction 0.4, no bounce).
    const Ref<PhysicsMaterial2D>& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(Ref<PhysicsMaterial2D> material);
    float friction() const;
    float bounciness() const;

    // The body this collider moves with, or nullptr for static geometry.
    Rigidbody2D* attachedRigidbody() const;
    // Box2D shapes the collider is made of at the moment (after the last
    // step or query); 0 while disabled or when its outline is degenerate.
    int shapeCount() const;
    // Whether the world point lies on or inside the collider.
    bool OverlapPoint(Vector2 point) const;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

    static void Reflect(TypeBuilder<Collider2D>& t);

    // ---- for the physics world ---------------------------------------------
    // Describes the shapes in the object's own coordinates, offset included;
    // the world asks whenever it rebuilds the collider's Box2D shapes.
    virtual void BuildShapes(ShapeBuilder2D& builder) const = 0;
    // The collider's id in its world; names nothing while it is out of one.
    SlotId colliderId() const { return id_; }
    // The world is going away before this component: hold nothing of it.
    void ForgetWorld();

protected:
    Collider2D() = default;
    // Call after a change to the outline.
    void MarkShapeDirty();

private:
    void LeaveWorld(bool quiet);

    // Scene data.
    bool isTrigger_ = false;
    Vector2 offset_{0, 0};
    float density_ = 1;
    Ref<PhysicsMaterial2D> sharedMaterial_;

    // The world it is in while enabled, which keeps its Box2D side.
    Physics2DWorld* world_ = nullptr;
    SlotId id_;
};

}  // namespace engine
