/*
 * Turns touching contacts into callbacks in two phases. OnBegin stores approach velocities during
 * the step, Scan then reads the contacts into events_ without running a callback, and Dispatch
 * delivers them, so the three must follow in that order. Deliver looks each enter or stay up again
 * in pairs_, because callbacks may end pairs midway. A second path, Detach then DeliverExits,
 * sends exits at once when a collider leaves the world. Both paths rely on the enteredA and
 * enteredB flags, which record the sides that had their enter and are owed an exit.
 */
#include "engine/physics2d/ContactTracker2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/ConstantForce2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

namespace {

Vector2 ToVector(const b2Vec2& v) { return {v.x, v.y}; }

// The physics components themselves never react to contacts; leaving them
// out keeps the per-step dispatch proportional to the game's receivers. A
// drawn line carries hundreds of colliders, so the answer is kept per type.
bool IsReceiver(const Component& c) {
    if (!c.IsBehaviour()) return false;
    thread_local std::unordered_map<const std::type_info*, bool> byType;
    // On a polymorphic reference typeid gives the dynamic type, so the casts below run once per
    // concrete type and thread.
    const std::type_info* type = &typeid(c);
    auto [it, inserted] = byType.try_emplace(type, false);
    if (inserted)
        it->second = !dynamic_cast<const Collider2D*>(&c) && !dynamic_cast<const Rigidbody2D*>(&c) &&
                     !dynamic_cast<const ConstantForce2D*>(&c);
    return it->second;
}

// Disabled behaviours are collected too. DeliverSide checks for activity at delivery, so one that
// an earlier callback has just enabled is still reached.
void CollectReceivers(const GameObject& go, std::vector<Behaviour*>& out) {
    for (const auto& c : go.components())
        if (c->IsAlive() && IsReceiver(*c)) out.push_back(static_cast<Behaviour*>(c.get()));
}

// Null when there is no body or when it sits on the collider's own object; otherwise that object's
// receivers would be listed, and called, twice.
const GameObject* BodyObject(const Collider2D& c) {
    const Rigidbody2D* rb = c.attachedRigidbody();
    const GameObject* go = rb ? &rb->gameObject() : nullptr;
    return go == &c.gameObject() ? nullptr : go;
}

// Velocity of b's material minus a's at a world point.
Vector2 RelativeVelocity(const b2Body* a, const b2Body* b, const b2Vec2& p) {
    // A missing body counts as at rest. With a moving at (3, 0) and b still, the result is (-3,
    // 0).
    const b2Vec2 va = a ? a->GetLinearVelocityFromWorldPoint(p) : b2Vec2(0, 0);
    const b2Vec2 vb = b ? b->GetLinearVelocityFromWorldPoint(p) : b2Vec2(0, 0);
    return ToVector(vb - va);
}

b2Vec2 ContactPoint(b2Contact& contact) {
    if (contact.GetManifold()->pointCount > 0) {
        b2WorldManifold wm;
        contact.GetWorldManifold(&wm);
        return wm.points[0];
    }
    // Without manifold points the midpoint of the two centres of mass serves instead: (0, 0) and
    // (4, 2) give (2, 1).
    return 0.5f *
           (contact.GetFixtureA()->GetBody()->GetWorldCenter() + contact.GetFixtureB()->GetBody()->GetWorldCenter());
}

}  // namespace

void ContactTracker2D::OnBegin(b2Contact& contact) {
    b2Fixture* fa = contact.GetFixtureA();
    b2Fixture* fb = contact.GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) return;
    const SlotId ia = Physics2DWorld::IdOf(*fa), ib = Physics2DWorld::IdOf(*fb);
    if (!world_.ColliderIn(ia) || !world_.ColliderIn(ib)) return;
    // Box2D may list the fixtures either way round, so key and velocity are both put in
    // smaller-id-first order. Scan looks the entry up by the pair's a and b, so the two orders
    // must agree.
    const bool swapped = ib < ia;
    const uint64_t key = swapped ? Key(ib, ia) : Key(ia, ib);
    const Vector2 v = RelativeVelocity(fa->GetBody(), fb->GetBody(), ContactPoint(contact));
    // When several shape pairs of the same colliders begin in one step, the first velocity is
    // kept.
    beginVelocities_.try_emplace(key, swapped ? -v : v);
}

// Hands out an index and a count, not a pointer, because receivers_ may still grow during the
// scan. With 5 entries stored and 2 found, the range is {5, 2}; an object without receivers is
// remembered as a count of 0.
ContactTracker2D::Range ContactTracker2D::ReceiversOf(const GameObject& go) {
    auto [it, inserted] = receiverIndex_.try_emplace(&go);
    if (inserted) {
        const size_t start = receivers_.size();
        CollectReceivers(go, receivers_);
        it->second = {static_cast<uint32_t>(start), static_cast<uint32_t>(receivers_.size() - start)};
    }
    return it->second;
}

// Returns null when either collider is out of the world or nobody would listen. The pointer holds
// only until the next call, which may grow events_; that is why Scan keeps an index in the pair's
// tag.
ContactTracker2D::Event* ContactTracker2D::Queue(Kind kind, const Pair& pair) {
    Collider2D* ca = world_.ColliderIn(pair.a);
    Collider2D* cb = world_.ColliderIn(pair.b);
    if (!ca || !cb) return nullptr;
    const GameObject* bodyA = BodyObject(*ca);
    const GameObject* bodyB = BodyObject(*cb);
    const Range a1 = ReceiversOf(ca->gameObject()), b1 = ReceiversOf(cb->gameObject());
    const Range a2 = bodyA ? ReceiversOf(*bodyA) : Range{}, b2 = bodyB ? ReceiversOf(*bodyB) : Range{};
    if (a1.count + a2.count + b1.count + b2.count == 0) return nullptr;
    // Slots past eventCount_ are leftovers of earlier steps, reused along with their point
    // buffers, so every field has to be set again below.
    if (eventCount_ == events_.size()) events_.emplace_back();
    Event& e = events_[eventCount_++];
    e.kind = kind;
    e.trigger = pair.trigger;
    e.a = pair.a;
    e.b = pair.b;
    e.exitA = kind == Kind::Exit ? Ref<Collider2D>(ca) : Ref<Collider2D>();
    e.exitB = kind == Kind::Exit ? Ref<Collider2D>(cb) : Ref<Collider2D>();
    e.a1 = a1;
    e.a2 = a2;
    e.b1 = b1;
    e.b2 = b2;
    e.toA = kind != Kind::Exit || pair.enteredA;
    e.toB = kind != Kind::Exit || pair.enteredB;
    e.relativeVelocity = {0, 0};
    e.points.clear();
    return &e;
}

// Appends, so the points of several shape pairs gather in one event. If a owns fixture A and
// Box2D's normal is (0, 1), the stored normal is (0, -1).
void ContactTracker2D::ReadContact(Event& e, b2Contact& contact, bool aIsFixtureA) {
    const b2Manifold* m = contact.GetManifold();
    if (m->pointCount == 0) return;
    b2WorldManifold wm;
    contact.GetWorldManifold(&wm);
    // Box2D's normal points from fixture A to fixture B.
    const Vector2 towardsA = aIsFixtureA ? -ToVector(wm.normal) : ToVector(wm.normal);
    for (int i = 0; i < m->pointCount; ++i)
        e.points.push_back({ToVector(wm.points[i]), towardsA, wm.separations[i], m->points[i].normalImpulse,
                            m->points[i].tangentImpulse});
}

void ContactTracker2D::Scan(b2World& world) {
    pairs_.BeginStep();
    eventCount_ = 0;
    // The cached ranges index into receivers_, so both are emptied together; gathering afresh also
    // picks up components added since the last scan.
    receiverIndex_.clear();
    receivers_.clear();
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        const SlotId ia = Physics2DWorld::IdOf(*fa), ib = Physics2DWorld::IdOf(*fb);
        if (ia == ib || !world_.ColliderIn(ia) || !world_.ColliderIn(ib)) continue;
        const bool trigger = fa->IsSensor() || fb->IsSensor();
        ContactPairTracker::Touch touch = pairs_.Touching(ia, ib, trigger);
        const bool swapped = touch.swapped;
        Pair& p = *touch.pair;
        // Further contacts of a pair only add their points to its event. A negative tag means that
        // no event was queued for the pair in this scan.
        if (touch.contact == ContactPairTracker::Contact::Repeat) {
            // Another shape pair of the same two colliders.
            if (p.tag >= 0 && !p.trigger) ReadContact(events_[static_cast<size_t>(p.tag)], *c, !swapped);
            continue;
        }
        // The trigger flag changed while touching: end the old kind of contact.
        if (touch.ended && touch.ended->entered()) Queue(Kind::Exit, *touch.ended);
        const Kind kind = touch.contact == ContactPairTracker::Contact::Enter ? Kind::Enter : Kind::Stay;
        // Reset before Queue, which may return null: an index from an earlier step would make a
        // repeat contact write into an unrelated event.
        p.tag = -1;
        Event* e = Queue(kind, p);
        if (!e) {
            if (kind == Kind::Enter) p.enteredA = p.enteredB = true;  // nobody to tell now; the exit may have someone
            continue;
        }
        p.tag = static_cast<int32_t>(eventCount_ - 1);
        if (!trigger) {
            // An enter prefers the velocity from before the solver ran, since a body that hit a
            // wall at speed 5 may have almost stopped by now. Stays, and enters without a stored
            // value, use the current velocities.
            auto begin = kind == Kind::Enter ? beginVelocities_.find(Key(p.a, p.b)) : beginVelocities_.end();
            e->relativeVelocity = begin != beginVelocities_.end()
                                      ? begin->second
                                      : RelativeVelocity(swapped ? fb->GetBody() : fa->GetBody(),
                                                         swapped ? fa->GetBody() : fb->GetBody(), ContactPoint(*c));
            ReadContact(*e, *c, !swapped);
        }
    }
    beginVelocities_.clear();

    // Pairs not touched in this scan get their exits queued behind its enters and stays.
    ended_.clear();
    pairs_.EndUntouched(ended_);
    for (const Pair& p : ended_)
        if (p.entered()) Queue(Kind::Exit, p);
}

void ContactTracker2D::Dispatch() {
    const size_t count = eventCount_;
    for (size_t i = 0; i < count; ++i) Deliver(events_[i]);
    eventCount_ = 0;
}

void ContactTracker2D::Deliver(Event& e) {
    // Enters and stays go only to pairs still touching: an earlier callback
    // may have ended the pair (and sent its exit) already.
    if (e.kind == Kind::Exit) {
        // Exits reach colliders that have left the world since, not ones
        // destroyed since.
        if (e.toA && e.exitA && e.exitB)
            DeliverSide(e.kind, e.trigger, *e.exitA, *e.exitB, e.relativeVelocity, e.points, Span(e.a1), Span(e.a2));
        for (ContactPoint2D& cp : e.points) cp.normal = -cp.normal;
        if (e.toB && e.exitA && e.exitB)
            DeliverSide(e.kind, e.trigger, *e.exitB, *e.exitA, -e.relativeVelocity, e.points, Span(e.b1), Span(e.b2));
        return;
    }
    // The pair as it is now: an earlier callback may have ended it (and
    // sent its exit), or taken either collider out of the world.
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    // Run again after side a's callbacks, which may have removed the pair and left the old
    // pointers invalid. An event also lapses when the pair has changed between trigger and solid
    // since the scan.
    auto live = [&]() -> Pair* {
        a = world_.ColliderIn(e.a);
        b = world_.ColliderIn(e.b);
        Pair* p = a && b ? pairs_.Find(e.a, e.b) : nullptr;
        return p && p->trigger == e.trigger ? p : nullptr;
    };
    Pair* p = live();
    if (!p) return;
    // An enter goes only to a side that has not had one, a stay only to a side that has.
    if (e.kind == Kind::Enter ? !p->enteredA : p->enteredA) {
        // Set before the callback runs: if that callback takes a collider out of the world, Detach
        // reads the flag and sends this side its exit.
        p->enteredA = true;
        DeliverSide(e.kind, e.trigger, *a, *b, e.relativeVelocity, e.points, Span(e.a1), Span(e.a2));
        p = live();
        if (!p) return;
    }
    if (e.kind == Kind::Enter ? !p->enteredB : p->enteredB) {
        p->enteredB = true;
        // Side a is finished with the points, so they can be turned in place to face b.
        for (ContactPoint2D& cp : e.points) cp.normal = -cp.normal;
        DeliverSide(e.kind, e.trigger, *b, *a, -e.relativeVelocity, e.points, Span(e.b1), Span(e.b2));
    }
}

void ContactTracker2D::DeliverSide(Kind kind, bool trigger, Collider2D& own, Collider2D& incoming,
                                   Vector2 relativeVelocity, std::span<const ContactPoint2D> points,
                                   std::span<Behaviour* const> ownReceivers,
                                   std::span<Behaviour* const> bodyReceivers) {
    // Trigger callbacks receive just the incoming collider, so for them this stays empty.
    Collision2D col;
    if (!trigger) {
        col.collider = &incoming;
        col.otherCollider = &own;
        col.rigidbody = incoming.attachedRigidbody();
        col.otherRigidbody = own.attachedRigidbody();
        col.gameObject = &incoming.gameObject();
        col.transform = &incoming.transform();
        col.relativeVelocity = relativeVelocity;
        col.contacts = points;
    }
    // Receivers on the collider's own object come before those on its body's object.
    for (auto list : {ownReceivers, bodyReceivers})
        for (Behaviour* b : list) {
            // Earlier callbacks may have disabled or destroyed receivers.
            if (!b->IsAlive() || !b->isActiveAndEnabled()) continue;
            if (trigger) {
                if (kind == Kind::Enter) b->OnTriggerEnter2D(incoming);
                else if (kind == Kind::Stay) b->OnTriggerStay2D(incoming);
                else b->OnTriggerExit2D(incoming);
            } else {
                if (kind == Kind::Enter) b->OnCollisionEnter2D(col);
                else if (kind == Kind::Stay) b->OnCollisionStay2D(col);
                else b->OnCollisionExit2D(col);
            }
        }
}

// Receivers go into vectors owned by each exit, not into receivers_, because this can run inside a
// callback while Dispatch is still walking spans of receivers_.
std::vector<ContactTracker2D::PendingExit> ContactTracker2D::Detach(SlotId collider, bool quiet) {
    std::vector<PendingExit> exits;
    if (pairs_.PairsOf(collider) == 0) return exits;
    ended_.clear();
    pairs_.Remove(collider, ended_);
    for (const Pair& p : ended_) {
        // The pairs are already gone from pairs_ here, so silent removal differs only in that no
        // exits are prepared.
        if (!p.entered() || suppressed_ || quiet) continue;
        Collider2D* a = world_.ColliderIn(p.a);
        Collider2D* b = world_.ColliderIn(p.b);
        if (!a || !b) continue;
        PendingExit& x = exits.emplace_back();
        x.a = a;
        x.b = b;
        x.trigger = p.trigger;
        x.toA = p.enteredA;
        x.toB = p.enteredB;
        CollectReceivers(a->gameObject(), x.a1);
        if (const GameObject* g = BodyObject(*a)) CollectReceivers(*g, x.a2);
        CollectReceivers(b->gameObject(), x.b1);
        if (const GameObject* g = BodyObject(*b)) CollectReceivers(*g, x.b2);
    }
    return exits;
}

// Works only on the caller's list, so a callback that disables another collider can start its own
// Detach without disturbing this loop.
void ContactTracker2D::DeliverExits(std::vector<PendingExit>& exits) {
    for (PendingExit& x : exits) {
        // Earlier exits' callbacks may have destroyed either collider.
        if (x.toA && x.a && x.b) DeliverSide(Kind::Exit, x.trigger, *x.a, *x.b, {0, 0}, {}, x.a1, x.a2);
        if (x.toB && x.a && x.b) DeliverSide(Kind::Exit, x.trigger, *x.b, *x.a, {0, 0}, {}, x.b1, x.b2);
    }
}

// Ends the pairs without telling anyone. The receiver lists may stay, as the next Scan empties
// them before use.
void ContactTracker2D::Clear() {
    pairs_.Clear();
    beginVelocities_.clear();
    eventCount_ = 0;
}

}  // namespace engine
