#pragma once
// Makes a game object a moving 3D body: dynamic (gravity, forces, contacts)
// or kinematic (moved by game code, pushes dynamic bodies, is not pushed).
// Its shape is every solid collider on its object and on its children.
//
// Physics moves the object: after each fixed step the body's pose is written
// to the Transform. Game code may write the Transform too: a dynamic body is
// teleported there (keeping its velocity); a kinematic body travels there
// during the next step, so it carries and pushes what it touches. Settings
// (mass, drag, isKinematic, ...) written as fields apply at the next step;
// the operations below act at once.

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class ContactTracker;
class Physics3DWorld;
class PhysicsBody;

enum class ForceMode {
    Force = 0,           // N, over the next step, scaled by mass
    Acceleration = 1,    // m/s², over the next step, whatever the mass
    Impulse = 2,         // N·s, at once, scaled by mass
    VelocityChange = 3,  // m/s, at once, whatever the mass
};

// Continuous modes sweep a sphere inside the body's shape along its motion
// so fast bodies do not tunnel through thin ones; Bullet has one kind of
// sweep, so the three continuous modes behave alike.
enum class CollisionDetectionMode { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3 };

// Freezes along world axes; values combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}

class Rigidbody : public Behaviour {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;          // kg, > 0
    float drag = 0.0f;          // linear slowing, 1/s
    float angularDrag = 0.05f;  // rotational slowing, 1/s
    bool useGravity = true;
    bool isKinematic = false;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    // World velocity of the centre of mass (m/s) and angular velocity (rad/s).
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // The object's pose as the body has it. Setting teleports body and object.
    Vector3 position() const;
    Quaternion rotation() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    // Kinematic: travel to the pose during the next step (pushing what is in
    // the way); the object arrives there after the step. Dynamic: teleport.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // Centre of mass in world space.
    Vector3 worldCenterOfMass() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics3DWorld;
    friend class ContactTracker;

    // Brings pending settings to Bullet before an operation that depends on
    // them (mass, kinematic state, shape); false while out of the world.
    bool Prepare();
    void ApplyForce(const Vector3& force, const Vector3* worldPoint, ForceMode mode);

    // A kinematic MovePosition / MoveRotation target, reached in the next step.
    bool hasMoveTarget_ = false;
    Vector3 movePosition_{0, 0, 0};
    Quaternion moveRotation_{1, 0, 0, 0};

    // Bookkeeping of the physics world.
    bool registered_ = false;
    uint32_t slot_ = 0;
    std::unique_ptr<PhysicsBody> body_;
};

}  // namespace engine
