/*
 * Turns each 3D contact callback into a journal line and can destroy an object from inside the
 * callback. The callbacks work out the other object and this side's collider object and pass both
 * to Note, which writes first and destroys afterwards. All recorders share one journal, and
 * Options() empties it, so a test calls that before it builds its runtime and reads counts after
 * the run. A second behaviour moves its object each fixed step.
 */
#include "tests/engine/physics3d/Recorder.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"

namespace physics3d_test {

using namespace engine;

// Returned by reference so that tests can clear it as well as read it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

int Count(const std::string& line) { return static_cast<int>(std::count(Journal().begin(), Journal().end(), line)); }

RuntimeOptions Options() {
    Debug::SetStderrEnabled(false);
    Journal().clear();
    RuntimeOptions o;
    o.assetsRoot = std::string(LD_SOURCE_ROOT) + "/tests/engine/physics3d/fixtures";
    o.seed = 3;
    return o;
}

void Recorder::Note(const std::string& callback, GameObject& other, GameObject& ownCollider) {
    Journal().push_back(gameObject().name + " " + callback + " " + other.name);
    // A substring match, so "CollisionEnter" picks neither Stay nor Exit, while "Exit" alone would
    // match both kinds of exit.
    if (fired_ || destroyOn.empty() || callback.find(destroyOn) == std::string::npos) return;
    // Set before destroying, because an immediate destruction can deliver an exit to this same
    // Recorder while Note is still running.
    fired_ = true;
    GameObject* target = destroyWhat == "self" ? &gameObject() : destroyWhat == "collider" ? &ownCollider : &other;
    if (immediate) DestroyImmediate(target);
    else Destroy(target);
}

namespace {
// Without contacts there is no collider to ask, so the receiver's own object stands in.
GameObject& OwnColliderObject(const Collision& c, GameObject& fallback) {
    return c.contacts.empty() ? fallback : c.contacts[0].thisCollider->gameObject();
}
}  // namespace

void Recorder::OnCollisionEnter(const Collision& c) {
    collisionEnters.push_back(c);
    Note("CollisionEnter", *c.gameObject, OwnColliderObject(c, gameObject()));
}
void Recorder::OnCollisionStay(const Collision& c) {
    Note("CollisionStay", *c.gameObject, OwnColliderObject(c, gameObject()));
}
void Recorder::OnCollisionExit(const Collision& c) {
    Note("CollisionExit", *c.gameObject, OwnColliderObject(c, gameObject()));
}
// Trigger callbacks carry no contacts, so here "collider" means the same object as "self".
void Recorder::OnTriggerEnter(Collider& other) { Note("TriggerEnter", other.gameObject(), gameObject()); }
void Recorder::OnTriggerStay(Collider& other) { Note("TriggerStay", other.gameObject(), gameObject()); }
void Recorder::OnTriggerExit(Collider& other) { Note("TriggerExit", other.gameObject(), gameObject()); }

void Mover::FixedUpdate() {
    const Vector3 next = transform().position() + velocity * Time::fixedDeltaTime();
    if (auto* rb = GetComponent<Rigidbody>(); rb && useMovePosition) rb->MovePosition(next);
    else transform().SetPosition(next);
}

}  // namespace physics3d_test

using physics3d_test::Mover;
using physics3d_test::Recorder;

LD_COMPONENT(Recorder) {
    t.Field("destroyOn", &Recorder::destroyOn);
    t.Field("destroyWhat", &Recorder::destroyWhat);
    t.Field("immediate", &Recorder::immediate);
}

LD_COMPONENT(Mover) {
    t.Field("velocity", &Mover::velocity);
    t.Field("useMovePosition", &Mover::useMovePosition);
}
