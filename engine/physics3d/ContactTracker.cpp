#include "engine/physics3d/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <optional>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/BulletMath.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/MeshCollider.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/PhysicsBody.h"
#include "engine/physics3d/Rigidbody.h"

namespace engine {

using bullet::FromBt;

namespace {

// Solid surfaces this close count as touching, so a body resting on another
// does not flicker between exit and enter as the solver settles it.
constexpr float kContactOffset = 0.01f;

// The physics components themselves have no use for contacts; skipping them
// saves building a Collision for every resting pair of a pile.
bool IsPhysicsComponent(const Component& c) {
    const std::type_info& t = typeid(c);
    return t == typeid(BoxCollider) || t == typeid(MeshCollider) || t == typeid(Rigidbody);
}

}  // namespace

void ContactTracker::Scan(btDispatcher& dispatcher) {
    auto motionOf = [](const PhysicsBody& body) {
        if (body.owner) return body.preStepVelocity;
        if (body.rigidbody) return body.rigidbody->body_->preStepVelocity;
        return btVector3(0, 0, 0);
    };
    pairs_.BeginStep();
    events_.clear();
    points_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const auto* body0 = static_cast<const PhysicsBody*>(m->getBody0()->getUserPointer());
        const auto* body1 = static_cast<const PhysicsBody*>(m->getBody1()->getUserPointer());
        if (!body0 || !body1) continue;
        const bool trigger = body0->isTrigger || body1->isTrigger;
        if (!trigger && !body0->solidDynamic() && !body1->solidDynamic()) continue;
        const float reach = trigger ? 0.0f : kContactOffset;
        int first = -1;
        for (int k = 0; k < count && first < 0; ++k)
            if (m->getContactPoint(k).getDistance() <= reach) first = k;
        if (first < 0) continue;

        // One manifold holds the contacts of one pair of colliders (compound
        // children get a manifold each), so the first point names the pair.
        const btManifoldPoint& p0 = m->getContactPoint(first);
        Collider* c0 = body0->ColliderAt(p0.m_index0);
        Collider* c1 = body1->ColliderAt(p0.m_index1);
        if (!c0 || !c1 || c0 == c1 || !c0->registered_ || !c1->registered_) continue;
        const ContactPairTracker::Touch touch = pairs_.Touching(c0->id_, c1->id_, trigger);
        if (touch.contact == ContactPairTracker::Contact::Repeat)
            continue;  // already reported through another manifold
        // The trigger flag changed while touching: the old kind of contact ends.
        if (touch.ended && touch.ended->entered())
            events_.push_back(Event{Phase::Exit, touch.ended->trigger, touch.ended->a, touch.ended->b});
        const bool swap = touch.swapped;
        const End a = touch.pair->a, b = touch.pair->b;
        const Phase phase = touch.contact == ContactPairTracker::Contact::Enter ? Phase::Enter : Phase::Stay;
        // Sleeping bodies keep their contacts but report no stays.
        if (phase == Phase::Stay && !m->getBody0()->isActive() && !m->getBody1()->isActive()) continue;

        Event e{phase, trigger, a, b};
        const btVector3 v0 = motionOf(*body0), v1 = motionOf(*body1);
        e.velocityA = FromBt(swap ? v1 : v0);
        e.velocityB = FromBt(swap ? v0 : v1);
        if (!trigger) {
            e.firstPoint = static_cast<uint32_t>(points_.size());
            for (int k = first; k < count; ++k) {
                const btManifoldPoint& p = m->getContactPoint(k);
                if (p.getDistance() > reach) continue;
                // Bullet's normal points from body1 towards body0.
                const btVector3 n = swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB;
                points_.push_back({FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5)),
                                   FromBt(n), p.getDistance(), p.getAppliedImpulse()});
            }
            e.pointCount = static_cast<uint32_t>(points_.size()) - e.firstPoint;
        }
        events_.push_back(e);
    }

    // Pairs not seen in this step have ended.
    ended_.clear();
    pairs_.EndUntouched(ended_);
    for (const Pair& pair : ended_)
        if (pair.entered()) events_.push_back(Event{Phase::Exit, pair.trigger, pair.a, pair.b});
}

void ContactTracker::BeginLeave(SlotId collider, std::vector<LeaveExit>& exits) {
    ended_.clear();
    pairs_.Remove(collider, ended_);
    for (const Pair& pair : ended_) {
        if (!pair.entered() || suppressed_) continue;
        Collider* a = world_.ColliderIn(pair.a);
        Collider* b = world_.ColliderIn(pair.b);
        if (a && b) exits.push_back({pair.trigger, a, b, a->attached_, b->attached_});
    }
}

void ContactTracker::EndLeave(const std::vector<LeaveExit>& exits) {
    for (const LeaveExit& x : exits) {
        const Event e{Phase::Exit, x.trigger, {}, {}};
        if (x.a && x.b) Deliver(e, *x.a, x.bodyA.get(), *x.b, x.bodyB.get(), true);
        if (x.a && x.b) Deliver(e, *x.b, x.bodyB.get(), *x.a, x.bodyA.get(), false);
    }
}

void ContactTracker::Dispatch() {
    // Callbacks may add events of their own only through a later step; the
    // list itself stays as it is while it is walked.
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event e = events_[i];
        if (e.phase == Phase::Enter) {
            // A pair ended by a collider leaving the world gets no enter.
            Pair* pair = pairs_.Find(e.a, e.b);
            if (!pair) continue;
            pair->enteredA = pair->enteredB = true;
        }
        for (const bool selfIsA : {true, false}) {
            Collider* a = world_.ColliderIn(e.a);
            Collider* b = world_.ColliderIn(e.b);
            if (!a || !b) break;
            if (selfIsA) Deliver(e, *a, a->attached_, *b, b->attached_, true);
            else Deliver(e, *b, b->attached_, *a, a->attached_, false);
        }
    }
}

Collision ContactTracker::MakeCollision(const Event& e, Collider& self, Collider& other, Rigidbody* body,
                                        bool selfIsA) const {
    Collision c;
    c.collider = &other;
    c.rigidbody = body;
    GameObject& go = body ? body->gameObject() : other.gameObject();
    c.gameObject = &go;
    c.transform = &go.transform();
    const float sign = selfIsA ? 1.0f : -1.0f;
    c.contacts.reserve(e.pointCount);
    for (uint32_t k = 0; k < e.pointCount; ++k) {
        const Point& p = points_[e.firstPoint + k];
        c.contacts.push_back({p.point, p.normal * sign, p.separation, &self, &other});
        c.impulse += p.normal * (sign * p.impulse);
    }
    c.relativeVelocity = selfIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    return c;
}

void ContactTracker::Deliver(const Event& e, Collider& self, Rigidbody* selfBody, Collider& other, Rigidbody* otherBody,
                             bool selfIsA) {
    GameObject* own = &self.gameObject();
    GameObject* bodyObject = selfBody && &selfBody->gameObject() != own ? &selfBody->gameObject() : nullptr;
    // Most contacts of a pile have no listener at all: find that out before
    // paying for references and a Collision.
    auto listens = [](const GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        for (const auto& comp : go->components())
            if (comp->IsBehaviour() && !IsPhysicsComponent(*comp)) return true;
        return false;
    };
    if (!listens(own) && !listens(bodyObject)) return;
    Ref<GameObject> receivers[2] = {own, bodyObject};
    Ref<Collider> selfRef(&self), otherRef(&other);
    Ref<Rigidbody> otherBodyRef(otherBody);
    std::optional<Collision> collision;
    for (const Ref<GameObject>& receiver : receivers) {
        for (size_t k = 0;; ++k) {
            // Every callback may have destroyed or deactivated anything.
            GameObject* go = receiver.get();
            if (!go || !go->activeInHierarchy() || k >= go->components().size()) break;
            if (!selfRef || !otherRef) return;
            Component& comp = *go->components()[k];
            if (!comp.IsBehaviour() || !comp.IsAlive() || IsPhysicsComponent(comp)) continue;
            auto& behaviour = static_cast<Behaviour&>(comp);
            if (!behaviour.isActiveAndEnabled()) continue;
            if (e.trigger) {
                switch (e.phase) {
                    case Phase::Enter: behaviour.OnTriggerEnter(other); break;
                    case Phase::Stay: behaviour.OnTriggerStay(other); break;
                    case Phase::Exit: behaviour.OnTriggerExit(other); break;
                }
                continue;
            }
            if (!collision) collision = MakeCollision(e, self, other, otherBodyRef.get(), selfIsA);
            switch (e.phase) {
                case Phase::Enter: behaviour.OnCollisionEnter(*collision); break;
                case Phase::Stay: behaviour.OnCollisionStay(*collision); break;
                case Phase::Exit: behaviour.OnCollisionExit(*collision); break;
            }
        }
    }
}

}  // namespace engine
