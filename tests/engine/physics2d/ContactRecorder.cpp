/*
 * Turns an object's contact callbacks into counts a test can read and, on an enter, makes the
 * change named by reaction. Both enter callbacks record first and call React last, because React
 * may destroy the recorder's own object.
 */
#include "ContactRecorder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

LD_COMPONENT_NAMED(physics2d_test::ContactRecorder, "ContactRecorder") {
    t.Field("reaction", &physics2d_test::ContactRecorder::reaction);
}

namespace physics2d_test {

void ContactRecorder::OnCollisionEnter2D(const engine::Collision2D& c) {
    ++collisionEnter;
    lastEnter = c;
    // The kept copy drops its contacts, so the first point is read from c below.
    lastEnter.contacts = {};
    if (c.contactCount() > 0) firstContact = c.GetContact(0);
    React();
}

void ContactRecorder::OnTriggerEnter2D(engine::Collider2D&) {
    ++triggerEnter;
    React();
}

// A name that matches no branch changes nothing.
void ContactRecorder::React() {
    if (reaction == "Destroy") {
        engine::Destroy(&gameObject());
    } else if (reaction == "DestroyImmediate") {
        engine::DestroyImmediate(&gameObject());
    } else if (reaction == "MakeStatic") {
        if (auto* rb = GetComponent<engine::Rigidbody2D>()) rb->SetBodyType(engine::RigidbodyType2D::Static);
    } else if (reaction == "DisableColliders") {
        for (auto* c : GetComponents<engine::Collider2D>()) c->SetEnabled(false);
    }
}

}  // namespace physics2d_test
