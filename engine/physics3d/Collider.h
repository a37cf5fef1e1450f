#pragma once
// A 3D collision shape on a game object. Solid colliders on an object with a
// Rigidbody, or under one, form that body's shape; without a body above them
// they are static scenery. Triggers report overlaps and push nothing.
//
// Colliders are read by the physics world before each fixed step, so fields
// written by game code (size, centre, isTrigger, material) apply at the next
// step, as do moves of the collider's object. A disabled collider, or one on
// an inactive object, is out of the world.

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/SlotId.h"
#include "engine/physics3d/PhysicMaterial.h"

class btCollisionShape;

namespace engine {

class ContactTracker;
class Physics3DWorld;
class PhysicsBody;
class Rigidbody;

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger = false;
    Ref<PhysicMaterial> material;  // missing: the default surface

    // The body this collider moves with, or nullptr when static. Known once the
    // collider has taken part in a fixed step (or right after it was enabled
    // under a body).
    Rigidbody* attachedRigidbody() const { return attached_; }

    // Values of one collider's shape that, when changed, mean a new Bullet shape.
    struct ShapeKey {
        Vector3 a{0, 0, 0};
        Vector3 b{0, 0, 0};
        uint64_t version = 0;
        bool flag = false;
        bool operator==(const ShapeKey&) const = default;
    };

protected:
    Collider();

    void OnEnable() override;
    void OnDisable() override;

    // The shape's parameters, compared before every step.
    virtual ShapeKey Key() const = 0;
    // The shape in the object's space, scaled by the object's world scale and
    // centred on ShapeCenter(). `movingBody` is true for colliders of a
    // non-kinematic body, which Bullet can only move with convex shapes.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool movingBody) const = 0;
    // Offset of the shape's centre from the object's origin, in the object's
    // unscaled local space.
    virtual Vector3 ShapeCenter() const { return {0, 0, 0}; }

private:
    friend class Physics3DWorld;
    friend class ContactTracker;

    // Bookkeeping of the physics world; meaningless while unregistered.
    bool registered_ = false;
    bool needsResolve_ = true;
    SlotId id_;  // in the world's table of colliders
    Rigidbody* attached_ = nullptr;
    enum class Placement : uint8_t { None, InBody, Own };
    Placement placement_ = Placement::None;
    std::unique_ptr<PhysicsBody> ownBody_;  // its own collision object when static or a trigger
    uint64_t seenStamp_ = 0;
    ShapeKey key_;
    bool keyTrigger_ = false;
    bool keyMoving_ = false;
    Vector3 shapeScale_{1, 1, 1};
    std::unique_ptr<btCollisionShape> shape_;
    Vector3 localPosition_{0, 0, 0};  // relative to the attached body's object
    Quaternion localRotation_{1, 0, 0, 0};
};

}  // namespace engine
