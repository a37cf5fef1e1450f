#pragma once
// A 2D rigid body: its object, and the colliders on it and under it, move
// under gravity, forces and contacts. Static, kinematic or dynamic, and
// switchable at any time (the pose stays; switching to static stops it).
//
// The body follows its Transform: writing the object's position or rotation
// moves the body before the next step or query, keeping its velocity, and
// after each step the body's pose is written back. 2D uses the transform's x,
// y and its turn about z. Units: world units, seconds, kilograms; angles in
// degrees, angular velocity in degrees per second. A disabled body (or one
// not `simulated`) takes no part in the simulation, nor do its colliders.
//
// Mass: by default the body has the `mass` given, spread like the shapes of
// its colliders; with useAutoMass it is the shapes' area times density.

#include <cstdint>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/SlotId.h"
#include "engine/physics2d/PhysicsMaterial2D.h"

class b2Body;

namespace engine {

template <class T>
class TypeBuilder;
class Physics2DWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
inline RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

class Rigidbody2D final : public Behaviour {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic);
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    float mass() const;
    void SetMass(float kilograms);  // above 0
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool autoMass);
    float inertia() const;  // about the centre of mass, kg·m²
    Vector2 worldCenterOfMass() const;
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints2D constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D constraints);
    bool freezeRotation() const { return HasConstraint(constraints_, RigidbodyConstraints2D::FreezeRotation); }
    void SetFreezeRotation(bool freeze);
    // Material for the colliders of this body that have none of their own.
    const Ref<PhysicsMaterial2D>& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(Ref<PhysicsMaterial2D> material);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    Vector2 linearVelocity() const { return velocity(); }
    void SetLinearVelocity(Vector2 v) { SetVelocity(v); }
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Velocity of the body's material at a world point.
    Vector2 GetPointVelocity(Vector2 worldPoint) const;

    // The body's pose; setting it teleports the body and its transform.
    Vector2 position() const;
    void SetPosition(Vector2 position);
    float rotation() const;  // degrees
    void SetRotation(float degrees);
    // Moves the body there during the next step (through velocity, so that
    // it pushes what is in the way), for kinematic and dynamic bodies.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    // Dynamic bodies only; forces act during the next step.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(Vector2 localForce, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<Rigidbody2D>& t);

    // ---- for the physics world ---------------------------------------------
    // The body's id in its world; names nothing while it has no Box2D body.
    SlotId bodyId() const { return id_; }
    // Gives the Box2D body the mass asked for (after its shapes changed).
    void ApplyMass();
    // The world is going away before this component: hold nothing of it.
    void ForgetWorld();

private:
    void ApplySettings();  // damping, gravity scale, rotation lock, mass
    void LeaveWorld();
    // The Box2D body while it has one.
    b2Body* Body() const;

    // Scene data.
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    bool useAutoMass_ = false;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    Ref<PhysicsMaterial2D> sharedMaterial_;

    // The world it is in from Awake on, which keeps its Box2D side.
    Physics2DWorld* world_ = nullptr;
    SlotId id_;
    // Moves asked for before the body exists (its object not yet active),
    // handed to the world when it is made.
    std::optional<Vector2> earlyMove_;
    std::optional<float> earlyTurn_;  // radians
};

}  // namespace engine
