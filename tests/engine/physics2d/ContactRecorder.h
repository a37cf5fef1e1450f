#pragma once
// Counts the contact callbacks its object receives and keeps what the last
// collision enter said; on an enter it can react the way game code does
// (destroy its object, freeze its body, switch its colliders off).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics2d/Collision2D.h"

namespace physics2d_test {

class ContactRecorder final : public engine::Behaviour {
public:
    // "", "Destroy", "DestroyImmediate", "MakeStatic" or "DisableColliders".
    std::string reaction;

    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    engine::Collision2D lastEnter;  // pointers valid until the end of that frame
    engine::ContactPoint2D firstContact;

    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnCollisionStay2D(const engine::Collision2D&) override { ++collisionStay; }
    void OnCollisionExit2D(const engine::Collision2D&) override { ++collisionExit; }
    void OnTriggerEnter2D(engine::Collider2D&) override;
    void OnTriggerStay2D(engine::Collider2D&) override { ++triggerStay; }
    void OnTriggerExit2D(engine::Collider2D&) override { ++triggerExit; }

private:
    void React();
};

}  // namespace physics2d_test
