#include "engine/physics2d/Physics2DWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/ConstantForce2D.h"
#include "engine/physics2d/ContactTracker2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

namespace {

constexpr float kDefaultGravityY = -9.81f;

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The turn of a transform about z, in radians: the direction of its x axis.
float AngleOf(const Quaternion& q) {
    const Vector3 right = q * Vector3(1, 0, 0);
    return std::atan2(right.y, right.x);
}

Vector2 Position2D(const Transform& t) {
    const Vector3 p = t.position();
    return {p.x, p.y};
}

Vector2 Scale2D(const Transform& t) {
    const Vector3 s = t.lossyScale();
    return {s.x, s.y};
}

Matrix4x4 LocalMatrix(const Transform& t) {
    return glm::translate(Matrix4x4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(Matrix4x4(1.0f), t.localScale());
}

std::string Describe(const Component& c) {
    const TypeInfo* type = TypeRegistry::Instance().TypeOf(c);
    return (type ? type->name : std::string("collider")) + " on \"" + c.gameObject().name + "\"";
}

}  // namespace

// ---- Box2D hooks ---------------------------------------------------------------

struct Physics2DWorld::Filter final : b2ContactFilter {
    explicit Filter(const Physics2DWorld& w) : world(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return world.ShouldCollide(*a, *b); }
    const Physics2DWorld& world;
};

struct Physics2DWorld::Listener final : b2ContactListener {
    explicit Listener(ContactTracker2D& t) : tracker(t) {}
    void BeginContact(b2Contact* contact) override { tracker.OnBegin(*contact); }
    ContactTracker2D& tracker;
};

// ---- construction --------------------------------------------------------------

Physics2DWorld::Physics2DWorld(Runtime& runtime)
    : runtime_(runtime), world_(std::make_unique<b2World>(b2Vec2(0.0f, kDefaultGravityY))),
      contacts_(std::make_unique<ContactTracker2D>()) {
    filter_ = std::make_unique<Filter>(*this);
    listener_ = std::make_unique<Listener>(*contacts_);
    world_->SetContactFilter(filter_.get());
    world_->SetContactListener(listener_.get());
    ReadSettings();
}

Physics2DWorld::~Physics2DWorld() {
    // Components that outlive the world (never in a normal teardown, where
    // objects go first) must not reach into it.
    contacts_->Clear();
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        c->id_ = 0;
        c->attached_ = nullptr;
        c->body_ = nullptr;
        c->staticBody_ = nullptr;
        c->fixtures_.clear();
        c->built_.clear();
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
    }
    for (ConstantForce2D* f : forces_) f->world_ = nullptr;
    world_->SetContactFilter(nullptr);
    world_->SetContactListener(nullptr);
    world_.reset();
}

Physics2DWorld& Physics2DWorld::Current() { return Runtime::Current().GetSubsystem<Physics2DWorld>(); }

Physics2DWorld* Physics2DWorld::Find() {
    return Runtime::HasCurrent() ? Runtime::Current().FindSubsystem<Physics2DWorld>() : nullptr;
}

void Physics2DWorld::ReadSettings() {
    const nlohmann::json* section = runtime_.settings().Section("physics2d");
    if (!section) return;
    std::vector<std::string> errors;
    if (!section->is_object()) {
        Debug::LogError("physics2d: expected an object of settings; using the defaults");
        return;
    }
    if (auto g = section->find("gravity"); g != section->end()) {
        if (g->is_array() && g->size() == 2 && (*g)[0].is_number() && (*g)[1].is_number() &&
            Finite({(*g)[0].get<float>(), (*g)[1].get<float>()}))
            world_->SetGravity(b2Vec2((*g)[0].get<float>(), (*g)[1].get<float>()));
        else
            errors.push_back("physics2d/gravity: expected [x, y] numbers");
    }
    auto iterations = [&](const char* key, int& out) {
        auto it = section->find(key);
        if (it == section->end()) return;
        if (it->is_number_integer() && it->get<int>() >= 1 && it->get<int>() <= 100) out = it->get<int>();
        else errors.push_back(std::string("physics2d/") + key + ": expected an integer from 1 to 100");
    };
    iterations("velocityIterations", velocityIterations_);
    iterations("positionIterations", positionIterations_);
    if (auto q = section->find("queriesHitTriggers"); q != section->end()) {
        if (q->is_boolean()) queriesHitTriggers_ = q->get<bool>();
        else errors.push_back("physics2d/queriesHitTriggers: expected true or false");
    }
    if (auto m = section->find("collisionMatrix"); m != section->end())
        matrix_ = CollisionMatrix2D::FromJson(*m, runtime_.settings(), errors);
    for (const std::string& e : errors) Debug::LogError(e + "; that setting keeps its default");
}

// ---- settings --------------------------------------------------------------------

Vector2 Physics2DWorld::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void Physics2DWorld::SetGravity(Vector2 g) {
    if (!Finite(g)) return;
    world_->SetGravity(b2Vec2(g.x, g.y));
}

std::pair<uint64_t, uint64_t> Physics2DWorld::IgnoreKey(const Collider2D& a, const Collider2D& b) {
    const uint64_t x = a.GetInstanceID(), y = b.GetInstanceID();
    return x < y ? std::pair{x, y} : std::pair{y, x};
}

void Physics2DWorld::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    if (&a == &b) return;
    const auto key = IgnoreKey(a, b);
    if (ignore) {
        if (!ignored_.insert(key).second) return;
        ++a.ignoredPairs_;
        ++b.ignoredPairs_;
    } else if (ignored_.erase(key) == 0) {
        return;
    }
    // Existing contacts are dropped (or pairs found again) at the next step.
    Refilter(a);
    Refilter(b);
}

bool Physics2DWorld::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const {
    return ignored_.count(IgnoreKey(a, b)) != 0;
}

void Physics2DWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) {
        Debug::LogError("Physics2D.IgnoreLayerCollision: layers must be from 0 to 31");
        return;
    }
    matrix_.Set(layerA, layerB, !ignore);
    for (Collider2D* c : colliders_)
        if (c->layer_ == layerA || c->layer_ == layerB) Refilter(*c);
}

Collider2D* Physics2DWorld::ColliderOf(const b2Fixture& f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(f).GetUserData().pointer);
}

bool Physics2DWorld::ShouldCollide(const b2Fixture& fa, const b2Fixture& fb) const {
    const Collider2D* a = ColliderOf(fa);
    const Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    if (!matrix_.Collides(a->layer_, b->layer_)) return false;
    return ignored_.empty() || ignored_.count(IgnoreKey(*a, *b)) == 0;
}

// ---- registration ------------------------------------------------------------------

void Physics2DWorld::AddBody(Rigidbody2D& rb) {
    const Transform& t = rb.transform();
    if (!(rb.mass_ > 0) || !std::isfinite(rb.mass_)) {
        Debug::LogError("Rigidbody2D on \"" + rb.gameObject().name + "\": mass must be above 0; using 1", &rb);
        rb.mass_ = 1;
    }
    b2BodyDef def;
    def.type = rb.bodyType_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : rb.bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                            : b2_staticBody;
    const Vector2 p = Position2D(t);
    const float angle = AngleOf(t.rotation());
    if (Finite(p) && std::isfinite(angle)) {
        def.position.Set(p.x, p.y);
        def.angle = angle;
    }
    def.enabled = false;  // until OnEnable
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    rb.world_ = this;
    rb.index_ = bodies_.size();
    bodies_.push_back(&rb);
    rb.seenStamp_ = t.changeStamp();
    rb.scale_ = Scale2D(t);
    rb.writtenPos_ = {def.position.x, def.position.y};
    rb.writtenAngle_ = def.angle;
    rb.ApplySettings();
    ReattachUnder(t);
}

void Physics2DWorld::RemoveBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    for (Collider2D* c : colliders_)
        if (c->attached_ == &rb) {
            DestroyFixtures(*c);
            c->attached_ = nullptr;
            c->body_ = nullptr;
            c->shapeDirty_ = true;
        }
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    Rigidbody2D* last = bodies_.back();
    bodies_[rb.index_] = last;
    last->index_ = rb.index_;
    bodies_.pop_back();
    rb.world_ = nullptr;
    rb.active_ = false;
    ReattachUnder(rb.transform());
}

void Physics2DWorld::ActivateBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    rb.active_ = true;
    rb.seenStamp_ = 0;  // take the transform's pose at the next sync
    rb.body_->SetEnabled(rb.simulated_);
}

void Physics2DWorld::DeactivateBody(Rigidbody2D& rb) {
    rb.active_ = false;
    rb.hasMove_ = rb.hasTurn_ = false;
    if (rb.body_) rb.body_->SetEnabled(false);
}

void Physics2DWorld::AddCollider(Collider2D& c) {
    if (c.world_) return;
    c.world_ = this;
    c.id_ = nextColliderId_++;
    c.index_ = colliders_.size();
    c.shapeDirty_ = true;
    c.seenStamp_ = c.transform().changeStamp();
    c.layer_ = c.gameObject().layer;
    colliders_.push_back(&c);
}

void Physics2DWorld::RemoveCollider(Collider2D& c, bool quiet) {
    if (c.world_ != this) return;
    std::vector<ContactTracker2D::PendingExit> exits = contacts_->Detach(c, quiet);
    DestroyFixtures(c);
    if (c.staticBody_) world_->DestroyBody(c.staticBody_);
    c.staticBody_ = nullptr;
    c.body_ = nullptr;
    c.attached_ = nullptr;
    c.builtParams_ = {};
    Collider2D* last = colliders_.back();
    colliders_[c.index_] = last;
    last->index_ = c.index_;
    colliders_.pop_back();
    c.world_ = nullptr;
    c.id_ = 0;
    contacts_->DeliverExits(exits);
}

void Physics2DWorld::ForgetCollider(Collider2D& c) {
    if (c.ignoredPairs_ == 0) return;
    const uint64_t id = c.GetInstanceID();
    std::erase_if(ignored_, [id](const auto& key) { return key.first == id || key.second == id; });
    c.ignoredPairs_ = 0;
}

void Physics2DWorld::AddForce(ConstantForce2D& f) {
    if (f.world_) return;
    f.world_ = this;
    f.index_ = forces_.size();
    forces_.push_back(&f);
}

void Physics2DWorld::RemoveForce(ConstantForce2D& f) {
    if (f.world_ != this) return;
    ConstantForce2D* last = forces_.back();
    forces_[f.index_] = last;
    last->index_ = f.index_;
    forces_.pop_back();
    f.world_ = nullptr;
}

void Physics2DWorld::ReattachUnder(const Transform& root) {
    for (Collider2D* c : colliders_)
        if (c->transform().IsChildOf(root)) c->shapeDirty_ = true;
}

// ---- sync ----------------------------------------------------------------------------

void Physics2DWorld::SyncTransforms() {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->active_) continue;
        const Transform& t = rb->transform();
        if (t.changeStamp() == rb->seenStamp_) continue;
        rb->seenStamp_ = t.changeStamp();
        const Vector2 p = Position2D(t);
        const float angle = AngleOf(t.rotation());
        if (!Finite(p) || !std::isfinite(angle)) {
            Debug::LogError("Rigidbody2D on \"" + rb->gameObject().name + "\": its transform is not finite; the body stays", rb);
            continue;
        }
        if (p != rb->writtenPos_ || angle != rb->writtenAngle_) {
            rb->body_->SetTransform(b2Vec2(p.x, p.y), angle);
            if (rb->bodyType_ != RigidbodyType2D::Static) rb->body_->SetAwake(true);
            rb->writtenPos_ = p;
            rb->writtenAngle_ = angle;
        }
        const Vector2 scale = Scale2D(t);
        if (scale != rb->scale_) {
            rb->scale_ = scale;
            for (Collider2D* c : colliders_)
                if (c->attached_ == rb) c->shapeDirty_ = true;
        }
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D& c = *colliders_[i];
        if (c.layer_ != c.gameObject().layer) {
            c.layer_ = c.gameObject().layer;
            Refilter(c);
        }
        const uint64_t stamp = c.transform().changeStamp();
        if (stamp != c.seenStamp_) {
            c.seenStamp_ = stamp;
            // On the body's own object the body carries it; elsewhere its
            // place on the body (or as static geometry) may have changed.
            if (!c.attached_ || &c.attached_->transform() != &c.transform()) c.shapeDirty_ = true;
        }
        if (c.shapeDirty_) Rebuild(c);
    }
    for (Rigidbody2D* rb : bodies_)
        if (rb->massDirty_) rb->ApplyMass();
}

void Physics2DWorld::Rebuild(Collider2D& c) {
    Rigidbody2D* rb = c.GetComponentInParent<Rigidbody2D>();
    if (rb && (!rb->body_ || rb->world_ != this)) return;  // its body comes into being later
    if (rb != c.attached_ || (rb && c.staticBody_)) {
        DestroyFixtures(c);
        if (rb && c.staticBody_) {
            world_->DestroyBody(c.staticBody_);
            c.staticBody_ = nullptr;
            c.body_ = nullptr;
        }
    }
    c.attached_ = rb;
    Affine2D toBody;
    b2Body* target = nullptr;
    if (rb) {
        // The local poses from the collider up to the body, then the body's
        // scale: exact, and independent of where the body is.
        Matrix4x4 chain(1.0f);
        for (const Transform* t = &c.transform(); t && t != &rb->transform(); t = t->parent())
            chain = LocalMatrix(*t) * chain;
        toBody = Affine2D::FromMatrix(chain).Then(Affine2D::Scale(rb->scale_));
        target = rb->body_;
    } else {
        const Transform& t = c.transform();
        if (!c.staticBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            c.staticBody_ = world_->CreateBody(&def);
        }
        const Vector2 p = Position2D(t);
        const float angle = AngleOf(t.rotation());
        if (Finite(p) && std::isfinite(angle)) c.staticBody_->SetTransform(b2Vec2(p.x, p.y), angle);
        toBody = Affine2D::Scale(Scale2D(t));
        target = c.staticBody_;
    }
    if (target != c.body_) {
        DestroyFixtures(c);
        c.body_ = target;
    }

    scratch_.clear();
    ShapeBuilder2D builder(toBody, scratch_);
    c.BuildShapes(builder);
    Collider2D::FixtureParams params;
    params.friction = std::max(c.friction(), 0.0f);
    params.bounciness = std::max(c.bounciness(), 0.0f);
    params.sensor = c.isTrigger_;
    params.density = c.isTrigger_ || !(c.density_ > 0) ? 0.0f : c.density_;
    c.layer_ = c.gameObject().layer;
    c.shapeDirty_ = false;

    // Keep the shapes that did not change: a line that grows by one point
    // adds one piece instead of rebuilding all of them.
    size_t keep = 0;
    if (params == c.builtParams_)
        while (keep < c.built_.size() && keep < scratch_.size() && c.built_[keep] == scratch_[keep]) ++keep;
    if (keep == c.built_.size() && keep == scratch_.size() && params == c.builtParams_ && !c.fixtures_.empty()) return;
    if (builder.skipped() > 0 && !c.warned_) {
        c.warned_ = true;
        Debug::LogWarning(Describe(c) + ": " + std::to_string(builder.skipped()) +
                              " degenerate piece(s) of its outline left out",
                          &c);
    }
    while (c.fixtures_.size() > keep) {
        target->DestroyFixture(c.fixtures_.back());
        c.fixtures_.pop_back();
    }
    c.builtParams_ = params;
    for (size_t i = keep; i < scratch_.size(); ++i) c.fixtures_.push_back(CreateFixture(*target, scratch_[i], c));
    std::swap(c.built_, scratch_);
    if (rb) rb->massDirty_ = true;
}

void Physics2DWorld::DestroyFixtures(Collider2D& c) {
    if (c.body_)
        while (!c.fixtures_.empty()) {
            c.body_->DestroyFixture(c.fixtures_.back());
            c.fixtures_.pop_back();
        }
    c.fixtures_.clear();
    c.built_.clear();
    if (c.attached_) c.attached_->massDirty_ = true;
}

void Physics2DWorld::Refilter(Collider2D& c) {
    for (b2Fixture* f : c.fixtures_) f->Refilter();
}

b2Fixture* Physics2DWorld::CreateFixture(b2Body& body, const ShapeDesc2D& d, const Collider2D& owner) {
    const Collider2D::FixtureParams& params = owner.builtParams_;
    b2FixtureDef def;
    def.friction = params.friction;
    def.restitution = params.bounciness;
    def.isSensor = params.sensor;
    // Density is set afterwards: a fixture made with density makes Box2D
    // recompute the body's mass at once, and the sync does that once.
    def.density = 0;
    def.userData.pointer = reinterpret_cast<uintptr_t>(const_cast<Collider2D*>(&owner));
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;
    switch (d.kind) {
        case ShapeDesc2D::Kind::Circle:
            circle.m_p.Set(d.v[0].x, d.v[0].y);
            circle.m_radius = d.radius;
            def.shape = &circle;
            break;
        case ShapeDesc2D::Kind::Polygon:
            if (d.isBox) {
                polygon.SetAsBox(d.v[1].x, d.v[1].y, b2Vec2(d.v[0].x, d.v[0].y), d.angle);
            } else {
                b2Vec2 points[b2_maxPolygonVertices];
                for (int i = 0; i < d.count; ++i) points[i].Set(d.v[static_cast<size_t>(i)].x, d.v[static_cast<size_t>(i)].y);
                polygon.Set(points, d.count);
            }
            polygon.m_radius = d.radius;
            def.shape = &polygon;
            break;
        case ShapeDesc2D::Kind::Edge:
            edge.SetTwoSided(b2Vec2(d.v[0].x, d.v[0].y), b2Vec2(d.v[1].x, d.v[1].y));
            def.shape = &edge;
            break;
    }
    b2Fixture* f = body.CreateFixture(&def);
    f->SetDensity(params.density);
    return f;
}

// ---- the step ------------------------------------------------------------------------

void Physics2DWorld::FixedStep() { Simulate(runtime_.timeState.fixedDeltaTime); }

void Physics2DWorld::Simulate(float dt) {
    if (!(dt > 0)) return;
    SyncTransforms();

    for (ConstantForce2D* f : forces_) {
        if (!f->isActiveAndEnabled()) continue;
        Rigidbody2D* rb = f->GetComponent<Rigidbody2D>();
        if (!rb || !rb->body_ || rb->bodyType_ != RigidbodyType2D::Dynamic) continue;
        const b2Vec2 local(f->relativeForce.x, f->relativeForce.y);
        const b2Vec2 force = b2Vec2(f->force.x, f->force.y) + b2Mul(rb->body_->GetTransform().q, local);
        if (force.x != 0 || force.y != 0) rb->body_->ApplyForceToCenter(force, true);
        if (f->torque != 0) rb->body_->ApplyTorque(f->torque, true);
    }

    // Requested moves travel through velocity for one step; frozen axes keep
    // their coordinate.
    struct Held {
        Rigidbody2D* rb;
        b2Vec2 velocity;
        float angularVelocity;
        b2Vec2 position;
    };
    std::vector<Held> held;
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->active_) continue;
        const bool frozen = HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePosition);
        if (!rb->hasMove_ && !rb->hasTurn_ && !frozen) continue;
        b2Body& b = *rb->body_;
        held.push_back({rb, b.GetLinearVelocity(), b.GetAngularVelocity(), b.GetPosition()});
        if (rb->bodyType_ == RigidbodyType2D::Static) continue;
        if (rb->hasMove_) b.SetLinearVelocity((1.0f / dt) * (b2Vec2(rb->moveTarget_.x, rb->moveTarget_.y) - b.GetPosition()));
        if (rb->hasTurn_) b.SetAngularVelocity((rb->turnTarget_ - b.GetAngle()) / dt);
        b2Vec2 v = b.GetLinearVelocity();
        if (HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
        if (HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
        b.SetLinearVelocity(v);
    }

    world_->Step(dt, velocityIterations_, positionIterations_);

    for (const Held& h : held) {
        Rigidbody2D& rb = *h.rb;
        if (!rb.body_) continue;
        b2Body& b = *rb.body_;
        b2Vec2 v = b.GetLinearVelocity();
        if (rb.hasMove_) v = h.velocity;
        if (rb.hasTurn_) b.SetAngularVelocity(h.angularVelocity);
        b2Vec2 p = b.GetPosition();
        if (HasConstraint(rb.constraints_, RigidbodyConstraints2D::FreezePositionX)) {
            p.x = h.position.x;
            v.x = 0;
        }
        if (HasConstraint(rb.constraints_, RigidbodyConstraints2D::FreezePositionY)) {
            p.y = h.position.y;
            v.y = 0;
        }
        if (p != b.GetPosition()) b.SetTransform(p, b.GetAngle());
        b.SetLinearVelocity(v);
        rb.hasMove_ = rb.hasTurn_ = false;
    }

    WriteBack();
    contacts_->Scan(*world_);
    contacts_->Dispatch();
}

void Physics2DWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->active_ || rb->bodyType_ == RigidbodyType2D::Static || !rb->body_->IsEnabled()) continue;
        const b2Vec2 bp = rb->body_->GetPosition();
        const Vector2 p{bp.x, bp.y};
        const float angle = rb->body_->GetAngle();
        if (p == rb->writtenPos_ && angle == rb->writtenAngle_) continue;
        Transform& t = rb->transform();
        if (p != rb->writtenPos_) t.SetPosition({p.x, p.y, t.position().z});
        if (angle != rb->writtenAngle_) {
            const Quaternion q = t.rotation();
            // Keep any tilt out of the plane; the body only owns the turn about z.
            const bool flat = std::abs(q.x) < 1e-6f && std::abs(q.y) < 1e-6f;
            t.SetRotation(flat ? glm::angleAxis(angle, Vector3(0, 0, 1))
                               : glm::angleAxis(angle - AngleOf(q), Vector3(0, 0, 1)) * q);
        }
        rb->writtenPos_ = p;
        rb->writtenAngle_ = angle;
    }
    // Stamps after every write: a parent body's write moves its children too.
    for (Rigidbody2D* rb : bodies_)
        if (rb->active_) rb->seenStamp_ = rb->transform().changeStamp();
}

void Physics2DWorld::BeforeSceneUnload() { contacts_->SetSuppressed(true); }

void Physics2DWorld::AfterSceneLoad() { contacts_->SetSuppressed(false); }

}  // namespace engine
