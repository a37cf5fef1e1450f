#include "engine/physics2d/ContactTracker2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/ConstantForce2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

namespace {

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

Vector2 ToVector(const b2Vec2& v) { return {v.x, v.y}; }

// The physics components themselves never react to contacts; leaving them
// out keeps the per-step dispatch proportional to the game's receivers. A
// drawn line carries hundreds of colliders, so the answer is kept per type.
bool IsReceiver(const Component& c) {
    if (!c.IsBehaviour()) return false;
    thread_local std::unordered_map<const std::type_info*, bool> byType;
    const std::type_info* type = &typeid(c);
    auto [it, inserted] = byType.try_emplace(type, false);
    if (inserted)
        it->second = !dynamic_cast<const Collider2D*>(&c) && !dynamic_cast<const Rigidbody2D*>(&c) &&
                     !dynamic_cast<const ConstantForce2D*>(&c);
    return it->second;
}

void CollectReceivers(const GameObject& go, std::vector<Behaviour*>& out) {
    for (const auto& c : go.components())
        if (c->IsAlive() && IsReceiver(*c)) out.push_back(static_cast<Behaviour*>(c.get()));
}

const GameObject* BodyObject(const Collider2D& c) {
    const Rigidbody2D* rb = c.attachedRigidbody();
    const GameObject* go = rb ? &rb->gameObject() : nullptr;
    return go == &c.gameObject() ? nullptr : go;
}

// Velocity of b's material minus a's at a world point.
Vector2 RelativeVelocity(const b2Body* a, const b2Body* b, const b2Vec2& p) {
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
    return 0.5f * (contact.GetFixtureA()->GetBody()->GetWorldCenter() + contact.GetFixtureB()->GetBody()->GetWorldCenter());
}

}  // namespace

void ContactTracker2D::OnBegin(b2Contact& contact) {
    b2Fixture* fa = contact.GetFixtureA();
    b2Fixture* fb = contact.GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) return;
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb) return;
    const bool swapped = ca->id_ > cb->id_;
    const uint64_t key = swapped ? Key(cb->id_, ca->id_) : Key(ca->id_, cb->id_);
    const Vector2 v = RelativeVelocity(fa->GetBody(), fb->GetBody(), ContactPoint(contact));
    beginVelocities_.try_emplace(key, swapped ? -v : v);
}

ContactTracker2D::Range ContactTracker2D::ReceiversOf(const GameObject& go) {
    auto [it, inserted] = receiverIndex_.try_emplace(&go);
    if (inserted) {
        const size_t start = receivers_.size();
        CollectReceivers(go, receivers_);
        it->second = {static_cast<uint32_t>(start), static_cast<uint32_t>(receivers_.size() - start)};
    }
    return it->second;
}

ContactTracker2D::Event* ContactTracker2D::Queue(Kind kind, uint64_t key, const Pair& pair) {
    const GameObject* bodyA = BodyObject(*pair.a);
    const GameObject* bodyB = BodyObject(*pair.b);
    const Range a1 = ReceiversOf(pair.a->gameObject()), b1 = ReceiversOf(pair.b->gameObject());
    const Range a2 = bodyA ? ReceiversOf(*bodyA) : Range{}, b2 = bodyB ? ReceiversOf(*bodyB) : Range{};
    if (a1.count + a2.count + b1.count + b2.count == 0) return nullptr;
    if (eventCount_ == events_.size()) events_.emplace_back();
    Event& e = events_[eventCount_++];
    e.kind = kind;
    e.trigger = pair.trigger;
    e.key = key;
    e.a = pair.a;
    e.b = pair.b;
    e.idA = pair.a->id_;
    e.idB = pair.b->id_;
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
    ++step_;
    eventCount_ = 0;
    receiverIndex_.clear();
    receivers_.clear();
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        Collider2D* ca = ColliderOf(fa);
        Collider2D* cb = ColliderOf(fb);
        if (!ca || !cb || ca == cb) continue;
        const bool swapped = ca->id_ > cb->id_;
        Collider2D* a = swapped ? cb : ca;
        Collider2D* b = swapped ? ca : cb;
        const bool trigger = fa->IsSensor() || fb->IsSensor();
        const uint64_t key = Key(a->id_, b->id_);
        auto [it, inserted] = pairs_.try_emplace(key);
        Pair& p = it->second;
        Kind kind = Kind::Stay;
        if (inserted) {
            p.a = a;
            p.b = b;
            p.trigger = trigger;
            ++a->contactPairs_;
            ++b->contactPairs_;
            kind = Kind::Enter;
        } else if (p.step == step_) {
            // Another shape pair of the same two colliders.
            if (p.event >= 0 && !p.trigger) ReadContact(events_[static_cast<size_t>(p.event)], *c, !swapped);
            continue;
        } else if (p.trigger != trigger) {
            // The trigger flag changed while touching: end the old kind of contact.
            if (p.enteredA || p.enteredB) Queue(Kind::Exit, key, p);
            p.trigger = trigger;
            p.enteredA = p.enteredB = false;
            kind = Kind::Enter;
        }
        p.step = step_;
        p.event = -1;
        Event* e = Queue(kind, key, p);
        if (!e) {
            if (kind == Kind::Enter) p.enteredA = p.enteredB = true;  // nobody to tell now; the exit may have someone
            continue;
        }
        p.event = static_cast<int>(eventCount_ - 1);
        if (!trigger) {
            auto begin = kind == Kind::Enter ? beginVelocities_.find(key) : beginVelocities_.end();
            e->relativeVelocity = begin != beginVelocities_.end()
                                      ? begin->second
                                      : RelativeVelocity(swapped ? fb->GetBody() : fa->GetBody(),
                                                         swapped ? fa->GetBody() : fb->GetBody(), ContactPoint(*c));
            ReadContact(*e, *c, !swapped);
        }
    }
    beginVelocities_.clear();

    ended_.clear();
    for (const auto& [key, p] : pairs_)
        if (p.step != step_) ended_.push_back(key);
    std::sort(ended_.begin(), ended_.end());
    for (uint64_t key : ended_) {
        auto it = pairs_.find(key);
        Pair p = it->second;
        pairs_.erase(it);
        --p.a->contactPairs_;
        --p.b->contactPairs_;
        if (p.enteredA || p.enteredB) Queue(Kind::Exit, key, p);
    }
}

void ContactTracker2D::Dispatch() {
    const size_t count = eventCount_;
    for (size_t i = 0; i < count; ++i) Deliver(events_[i]);
    eventCount_ = 0;
}

void ContactTracker2D::Deliver(Event& e) {
    // Enters and stays go only to pairs still touching: an earlier callback
    // may have ended the pair (and sent its exit) already.
    auto live = [&]() -> Pair* {
        if (e.a->id_ != e.idA || e.b->id_ != e.idB) return nullptr;
        auto it = pairs_.find(e.key);
        return it == pairs_.end() || it->second.trigger != e.trigger ? nullptr : &it->second;
    };
    if (e.kind == Kind::Exit) {
        if (e.toA) DeliverSide(e.kind, e.trigger, *e.a, *e.b, e.relativeVelocity, e.points, Span(e.a1), Span(e.a2));
        for (ContactPoint2D& cp : e.points) cp.normal = -cp.normal;
        if (e.toB) DeliverSide(e.kind, e.trigger, *e.b, *e.a, -e.relativeVelocity, e.points, Span(e.b1), Span(e.b2));
        return;
    }
    Pair* p = live();
    if (!p) return;
    if (e.kind == Kind::Enter ? !p->enteredA : p->enteredA) {
        p->enteredA = true;
        DeliverSide(e.kind, e.trigger, *e.a, *e.b, e.relativeVelocity, e.points, Span(e.a1), Span(e.a2));
        p = live();
        if (!p) return;
    }
    if (e.kind == Kind::Enter ? !p->enteredB : p->enteredB) {
        p->enteredB = true;
        for (ContactPoint2D& cp : e.points) cp.normal = -cp.normal;
        DeliverSide(e.kind, e.trigger, *e.b, *e.a, -e.relativeVelocity, e.points, Span(e.b1), Span(e.b2));
    }
}

void ContactTracker2D::DeliverSide(Kind kind, bool trigger, Collider2D& own, Collider2D& incoming,
                                   Vector2 relativeVelocity, std::span<const ContactPoint2D> points,
                                   std::span<Behaviour* const> ownReceivers,
                                   std::span<Behaviour* const> bodyReceivers) {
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

std::vector<ContactTracker2D::PendingExit> ContactTracker2D::Detach(Collider2D& collider, bool quiet) {
    std::vector<PendingExit> exits;
    if (collider.contactPairs_ == 0) return exits;
    std::vector<uint64_t> keys;
    for (const auto& [key, p] : pairs_)
        if (p.a == &collider || p.b == &collider) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    for (uint64_t key : keys) {
        auto it = pairs_.find(key);
        const Pair p = it->second;
        pairs_.erase(it);
        --p.a->contactPairs_;
        --p.b->contactPairs_;
        if ((!p.enteredA && !p.enteredB) || suppressed_ || quiet) continue;
        PendingExit& x = exits.emplace_back();
        x.a = p.a;
        x.b = p.b;
        x.trigger = p.trigger;
        x.toA = p.enteredA;
        x.toB = p.enteredB;
        CollectReceivers(p.a->gameObject(), x.a1);
        if (const GameObject* g = BodyObject(*p.a)) CollectReceivers(*g, x.a2);
        CollectReceivers(p.b->gameObject(), x.b1);
        if (const GameObject* g = BodyObject(*p.b)) CollectReceivers(*g, x.b2);
    }
    return exits;
}

void ContactTracker2D::DeliverExits(std::vector<PendingExit>& exits) {
    for (PendingExit& x : exits) {
        if (x.toA) DeliverSide(Kind::Exit, x.trigger, *x.a, *x.b, {0, 0}, {}, x.a1, x.a2);
        if (x.toB) DeliverSide(Kind::Exit, x.trigger, *x.b, *x.a, {0, 0}, {}, x.b1, x.b2);
    }
}

void ContactTracker2D::Clear() {
    for (auto& [key, p] : pairs_) {
        p.a->contactPairs_ = 0;
        p.b->contactPairs_ = 0;
    }
    pairs_.clear();
    beginVelocities_.clear();
    eventCount_ = 0;
}

}  // namespace engine
