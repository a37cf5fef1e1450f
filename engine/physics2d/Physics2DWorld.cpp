/*
 * Keeps a Box2D world in step with the scene's bodies and colliders and advances it. Components
 * register for a SlotId; later changes mostly set flags or requests, which SyncTransforms turns
 * into poses, fixtures and mass, in that order. Simulate syncs, applies forces and requested
 * moves, steps Box2D, writes the poses back to the transforms and then hands on the contacts.
 * Change stamps and last written poses in the records tell outside transform writes from the
 * world's own.
 */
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
    // Works for rotations that also tilt out of the plane, as only the x axis's shadow on the
    // plane counts. A quarter turn about z gives atan2(1, 0), about 1.571; results stay within -pi
    // to pi.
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

// Scale first, then rotation, then translation, relative to the parent; Rebuild multiplies these
// up to the body.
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
    // Box2D asks this while it looks for pairs inside a step, so the answer must come from lookups
    // alone and must not change the world.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return world.ShouldCollide(*a, *b); }
    const Physics2DWorld& world;
};

// Runs inside b2World::Step, while Box2D is locked: bodies and fixtures cannot be created or
// destroyed from here. The contact is only passed to the tracker, and Simulate dispatches after
// the step.
struct Physics2DWorld::Listener final : b2ContactListener {
    explicit Listener(ContactTracker2D& t) : tracker(t) {}
    void BeginContact(b2Contact* contact) override { tracker.OnBegin(*contact); }
    ContactTracker2D& tracker;
};

// ---- construction --------------------------------------------------------------

Physics2DWorld::Physics2DWorld(Runtime& runtime)
    : runtime_(runtime),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, kDefaultGravityY))),
      contacts_(std::make_unique<ContactTracker2D>(*this)) {
    filter_ = std::make_unique<Filter>(*this);
    listener_ = std::make_unique<Listener>(*contacts_);
    // Box2D keeps these as plain pointers and does not own them, so both objects must live as long
    // as the world uses them.
    world_->SetContactFilter(filter_.get());
    world_->SetContactListener(listener_.get());
    ReadSettings();
}

Physics2DWorld::~Physics2DWorld() {
    // Components that outlive the world (never in a normal teardown, where
    // objects go first) must not reach into it.
    contacts_->Clear();
    for (ColliderRecord& c : colliders_) c.collider->ForgetWorld();
    for (BodyRecord& b : bodies_) b.rb->ForgetWorld();
    for (ConstantForce2D* f : forces_) f->ForgetWorld();
    colliders_.Clear();
    bodies_.Clear();
    forces_.Clear();
    // The hooks come off and the world goes explicitly here, while the filter, listener and
    // tracker still exist, so destroying contacts cannot call into a dead object.
    world_->SetContactFilter(nullptr);
    world_->SetContactListener(nullptr);
    world_.reset();
}

Physics2DWorld& Physics2DWorld::Current() { return Runtime::Current().GetSubsystem<Physics2DWorld>(); }

// Unlike Current, this can be asked when no runtime exists and then gives null.
Physics2DWorld* Physics2DWorld::Find() {
    return Runtime::HasCurrent() ? Runtime::Current().FindSubsystem<Physics2DWorld>() : nullptr;
}

// Each key is checked on its own: a bad value is reported and leaves its default, while the other
// keys still apply. A missing section changes nothing and logs nothing.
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
        else errors.push_back("physics2d/gravity: expected [x, y] numbers");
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
        matrix_ = CollisionMatrix::FromJson(*m, runtime_.settings(), "physics2d/collisionMatrix", errors);
    for (const std::string& e : errors) Debug::LogError(e + "; that setting keeps its default");
}

// ---- settings --------------------------------------------------------------------

Vector2 Physics2DWorld::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void Physics2DWorld::SetGravity(Vector2 g) {
    // A non-finite vector is dropped without a message, as it would spread into every moving
    // body's velocity.
    if (!Finite(g)) return;
    world_->SetGravity(b2Vec2(g.x, g.y));
}

// The smaller id goes first, so (a, b) and (b, a) share one entry: ids 9 and 4 both ways give {4,
// 9}. ShouldCollide builds its keys in the same order.
std::pair<uint64_t, uint64_t> Physics2DWorld::IgnoreKey(const Collider2D& a, const Collider2D& b) {
    const uint64_t x = a.GetInstanceID(), y = b.GetInstanceID();
    return x < y ? std::pair{x, y} : std::pair{y, x};
}

void Physics2DWorld::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    if (&a == &b) return;
    const auto key = IgnoreKey(a, b);
    if (ignore) {
        // Counts change only when the set does. Ignoring a pair twice must not count it twice, or
        // ignoredCount_ would no longer equal the number of pairs a collider is in.
        if (!ignored_.insert(key).second) return;
        ++ignoredCount_[key.first];
        ++ignoredCount_[key.second];
    } else if (ignored_.erase(key) == 0) {
        return;
    } else {
        // An entry is erased when it reaches zero, so an id is in ignoredCount_ only while it
        // belongs to a pair. ForgetCollider relies on this to skip its scan.
        for (uint64_t id : {key.first, key.second})
            if (auto it = ignoredCount_.find(id); it != ignoredCount_.end() && --it->second == 0)
                ignoredCount_.erase(it);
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
    // The matrix stores which layers collide, hence the negation.
    matrix_.Set(layerA, layerB, !ignore);
    // Goes by the layer in the record. A collider whose object changed layer since the last sync
    // is filtered again when SyncTransforms notices.
    for (const ColliderRecord& c : colliders_)
        if (c.layer == layerA || c.layer == layerB) Refilter(c);
}

// A fixture's user data is its collider's id, never a pointer.
static_assert(sizeof(uintptr_t) >= sizeof(uint64_t));

// Undoes the packing in CreateFixture: slot in the upper 32 bits, generation in the lower. Slot 3
// with generation 7 is stored as (3 << 32) | 7. The two places must change together.
SlotId Physics2DWorld::IdOf(const b2Fixture& f) {
    const uint64_t data = const_cast<b2Fixture&>(f).GetUserData().pointer;
    return {static_cast<uint32_t>(data >> 32), static_cast<uint32_t>(data)};
}

Collider2D* Physics2DWorld::ColliderIn(SlotId id) const {
    const ColliderRecord* c = colliders_.Find(id);
    return c ? c->collider : nullptr;
}

// Uses the layer and instance id copied into the records, so no component is touched during the
// step. A fixture without a record is let through; otherwise the layer matrix decides first, then
// the ignored pairs.
bool Physics2DWorld::ShouldCollide(const b2Fixture& fa, const b2Fixture& fb) const {
    const ColliderRecord* a = colliders_.Find(IdOf(fa));
    const ColliderRecord* b = colliders_.Find(IdOf(fb));
    if (!a || !b) return true;
    if (!matrix_.Collides(a->layer, b->layer)) return false;
    if (ignored_.empty()) return true;
    const uint64_t x = a->instanceId, y = b->instanceId;
    return ignored_.count(x < y ? std::pair{x, y} : std::pair{y, x}) == 0;
}

// ---- registration ------------------------------------------------------------------

Physics2DWorld::BodyRecord* Physics2DWorld::RecordOf(const Rigidbody2D& rb) {
    // The pointer comparison rejects an id that finds some other body's record, so a component
    // without a body here yields null.
    BodyRecord* r = bodies_.Find(rb.bodyId());
    return r && r->rb == &rb ? r : nullptr;
}

SlotId Physics2DWorld::AddBody(Rigidbody2D& rb) {
    const Transform& t = rb.transform();
    b2BodyDef def;
    def.type = rb.bodyType() == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : rb.bodyType() == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                             : b2_staticBody;
    const Vector2 p = Position2D(t);
    const float angle = AngleOf(t.rotation());
    // With a non-finite transform the body starts at Box2D's default pose, and the written pose
    // below records that one.
    if (Finite(p) && std::isfinite(angle)) {
        def.position.Set(p.x, p.y);
        def.angle = angle;
    }
    def.enabled = false;  // until OnEnable
    BodyRecord r;
    r.rb = &rb;
    r.body = world_->CreateBody(&def);
    r.seenStamp = t.changeStamp();
    r.scale = Scale2D(t);
    // Holds the pose Box2D has now. SyncTransforms moves the body only when the transform differs
    // from it, and WriteBack writes only when the body does.
    r.writtenPos = {def.position.x, def.position.y};
    r.writtenAngle = def.angle;
    const SlotId id = bodies_.Add(std::move(r));
    // Colliders below this object may have been static or on a body further up; the next sync
    // looks for their body again.
    ReattachUnder(t);
    return id;
}

void Physics2DWorld::RemoveBody(SlotId id) {
    BodyRecord* r = bodies_.Find(id);
    if (!r) return;
    // Box2D frees a body's fixtures along with it, so each collider has to give up its fixture
    // pointers before DestroyBody. Marked dirty, the colliders find a new body or become static
    // geometry at the next sync.
    for (ColliderRecord& c : colliders_)
        if (c.attached == id) {
            DestroyFixtures(c);
            c.attached = {};
            c.attachedRb = nullptr;
            c.body = nullptr;
            c.shapeDirty = true;
        }
    world_->DestroyBody(r->body);
    // Fetched before Remove, since the record behind r is gone after it.
    const Transform& t = r->rb->transform();
    bodies_.Remove(id);
    ReattachUnder(t);
}

void Physics2DWorld::ActivateBody(SlotId id) {
    BodyRecord* r = bodies_.Find(id);
    if (!r) return;
    r->active = true;
    r->seenStamp = 0;  // take the transform's pose at the next sync
    r->body->SetEnabled(r->rb->simulated());
}

// The body keeps its fixtures and only stops taking part. Pending moves are dropped, so an old
// target cannot pull the body when it is enabled again.
void Physics2DWorld::DeactivateBody(SlotId id) {
    BodyRecord* r = bodies_.Find(id);
    if (!r) return;
    r->active = false;
    r->hasMove = r->hasTurn = false;
    r->body->SetEnabled(false);
}

b2Body* Physics2DWorld::Box2DBody(SlotId id) const {
    const BodyRecord* r = bodies_.Find(id);
    return r ? r->body : nullptr;
}

void Physics2DWorld::SetBodySimulated(SlotId id, bool simulated) {
    BodyRecord* r = bodies_.Find(id);
    // While inactive the flag is not applied here; ActivateBody reads it from the component.
    if (r && r->active) r->body->SetEnabled(simulated);
}

// Records a pose set directly on the Box2D body, so that the next sync does not take it for an
// outside write. WriteBack skips values equal to the written ones, so the caller has to give the
// transform the same pose itself.
void Physics2DWorld::BodyPoseWritten(SlotId id, bool position, bool angle) {
    BodyRecord* r = bodies_.Find(id);
    if (!r) return;
    if (position) r->writtenPos = {r->body->GetPosition().x, r->body->GetPosition().y};
    if (angle) r->writtenAngle = r->body->GetAngle();
    r->seenStamp = r->rb->transform().changeStamp();
}

// Only stores the target, so a later request before the step replaces an earlier one. Simulate
// carries it out and clears it.
void Physics2DWorld::RequestMove(SlotId id, Vector2 position) {
    if (BodyRecord* r = bodies_.Find(id)) {
        r->moveTarget = position;
        r->hasMove = true;
    }
}

void Physics2DWorld::RequestTurn(SlotId id, float radians) {
    if (BodyRecord* r = bodies_.Find(id)) {
        r->turnTarget = radians;
        r->hasTurn = true;
    }
}

SlotId Physics2DWorld::AddCollider(Collider2D& c) {
    ColliderRecord r;
    r.collider = &c;
    r.instanceId = c.GetInstanceID();
    r.seenStamp = c.transform().changeStamp();
    r.layer = c.gameObject().layer;
    return colliders_.Add(std::move(r));
}

// The contacts are detached while the fixtures still exist. The exits are delivered last, when the
// record is gone, so whatever they set off finds the world consistent and cannot disturb the
// record in use here. Ignored pairs are kept until ForgetCollider.
void Physics2DWorld::RemoveCollider(SlotId id, bool quiet) {
    ColliderRecord* c = colliders_.Find(id);
    if (!c) return;
    std::vector<ContactTracker2D::PendingExit> exits = contacts_->Detach(id, quiet);
    DestroyFixtures(*c);
    // Only after its fixtures are gone, since destroying the body would free them too.
    if (c->staticBody) world_->DestroyBody(c->staticBody);
    colliders_.Remove(id);
    contacts_->DeliverExits(exits);
}

void Physics2DWorld::ForgetCollider(const Collider2D& c) {
    const uint64_t id = c.GetInstanceID();
    warned_.erase(id);
    // A count of zero pairs has no entry, so most colliders leave without walking the whole set.
    // Otherwise each pair naming this id goes, and the partner's count drops by one.
    if (ignoredCount_.erase(id) == 0) return;
    std::erase_if(ignored_, [this, id](const auto& key) {
        if (key.first != id && key.second != id) return false;
        const uint64_t other = key.first == id ? key.second : key.first;
        if (auto it = ignoredCount_.find(other); it != ignoredCount_.end() && --it->second == 0)
            ignoredCount_.erase(it);
        return true;
    });
}

void Physics2DWorld::MarkShapeDirty(SlotId id) {
    if (ColliderRecord* c = colliders_.Find(id)) c->shapeDirty = true;
}

int Physics2DWorld::ShapeCount(SlotId id) const {
    const ColliderRecord* c = colliders_.Find(id);
    return c ? static_cast<int>(c->fixtures.size()) : 0;
}

// Three answers: no value while the collider has not been built, null when it is static geometry,
// and otherwise the body that carries it.
std::optional<Rigidbody2D*> Physics2DWorld::AttachedBody(SlotId id) const {
    const ColliderRecord* c = colliders_.Find(id);
    if (!c || !c->body) return std::nullopt;
    return c->attachedRb;
}

bool Physics2DWorld::OverlapPoint(SlotId id, Vector2 point) {
    if (!colliders_.Contains(id)) return false;
    // Syncing may rebuild this very collider, so the record and its fixtures are read only
    // afterwards.
    SyncTransforms();
    const ColliderRecord* c = colliders_.Find(id);
    if (!c) return false;
    b2CircleShape probe;
    probe.m_radius = 0;
    b2Transform at;
    at.Set(b2Vec2(point.x, point.y), 0);
    for (const b2Fixture* f : c->fixtures) {
        const b2Shape* shape = f->GetShape();
        for (int i = 0; i < shape->GetChildCount(); ++i)
            if (b2TestOverlap(&probe, 0, shape, i, at, f->GetBody()->GetTransform())) return true;
    }
    return false;
}

SlotId Physics2DWorld::AddForce(ConstantForce2D& f) { return forces_.Add(&f); }

void Physics2DWorld::RemoveForce(SlotId id) { forces_.Remove(id); }

// Only marks the colliders; Rebuild decides at the next sync whether anything really changed.
void Physics2DWorld::ReattachUnder(const Transform& root) {
    for (ColliderRecord& c : colliders_)
        if (c.collider->transform().IsChildOf(root)) c.shapeDirty = true;
}

// ---- sync ----------------------------------------------------------------------------

void Physics2DWorld::SyncTransforms() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        BodyRecord& r = bodies_.At(i);
        if (!r.active) continue;
        const Transform& t = r.rb->transform();
        if (t.changeStamp() == r.seenStamp) continue;
        // Noted before the finite check, so a broken transform is reported once per change and not
        // on every sync.
        r.seenStamp = t.changeStamp();
        const Vector2 p = Position2D(t);
        const float angle = AngleOf(t.rotation());
        if (!Finite(p) || !std::isfinite(angle)) {
            Debug::LogError(
                "Rigidbody2D on \"" + r.rb->gameObject().name + "\": its transform is not finite; the body stays",
                r.rb);
            continue;
        }
        if (p != r.writtenPos || angle != r.writtenAngle) {
            r.body->SetTransform(b2Vec2(p.x, p.y), angle);
            // Moving a body in Box2D does not wake it, so a sleeping one could otherwise hang at
            // its new place.
            if (r.rb->bodyType() != RigidbodyType2D::Static) r.body->SetAwake(true);
            r.writtenPos = p;
            r.writtenAngle = angle;
        }
        const Vector2 scale = Scale2D(t);
        // Box2D bodies have no scale: it is baked into the fixtures, so all shapes on this body
        // must be built again. Bodies are handled before colliders so that the loop below already
        // sees these marks and the new scale.
        if (scale != r.scale) {
            r.scale = scale;
            const SlotId id = bodies_.IdAt(i);
            for (ColliderRecord& c : colliders_)
                if (c.attached == id) c.shapeDirty = true;
        }
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        ColliderRecord& c = colliders_.At(i);
        const GameObject& go = c.collider->gameObject();
        // The layer is compared on each sync, and existing contacts are filtered again under the
        // new one without rebuilding the shapes.
        if (c.layer != go.layer) {
            c.layer = go.layer;
            Refilter(c);
        }
        const uint64_t stamp = c.collider->transform().changeStamp();
        if (stamp != c.seenStamp) {
            c.seenStamp = stamp;
            // On the body's own object the body carries it; elsewhere its
            // place on the body (or as static geometry) may have changed.
            const BodyRecord* r = bodies_.Find(c.attached);
            if (!r || &r->rb->transform() != &c.collider->transform()) c.shapeDirty = true;
        }
        if (c.shapeDirty) Rebuild(colliders_.IdAt(i));
    }
    // Left to the end so that a body with many changed colliders gets its mass applied once, from
    // its final set of fixtures.
    for (BodyRecord& r : bodies_)
        if (r.massDirty) {
            r.massDirty = false;
            r.rb->ApplyMass();
        }
}

// Brings one collider's fixtures in line with its component: finds the body, works out the
// transform into that body's space, has the collider describe its shapes, and replaces only those
// fixtures that differ. The id must be registered.
void Physics2DWorld::Rebuild(SlotId id) {
    ColliderRecord& c = colliders_[id];
    Collider2D& collider = *c.collider;
    Rigidbody2D* rb = collider.GetComponentInParent<Rigidbody2D>();
    BodyRecord* r = rb ? RecordOf(*rb) : nullptr;
    // Leaves shapeDirty set and the present fixtures alone, so each sync tries again until the
    // body is registered.
    if (rb && !r) return;  // its body comes into being later
    const SlotId bodyId = r ? rb->bodyId() : SlotId{};
    if (bodyId != c.attached || (r && c.staticBody)) {
        // Has to happen before c.attached changes, because DestroyFixtures marks the body named
        // there for a new mass. The collider's own static body goes once a Rigidbody2D takes over.
        DestroyFixtures(c);
        if (r && c.staticBody) {
            world_->DestroyBody(c.staticBody);
            c.staticBody = nullptr;
            c.body = nullptr;
        }
    }
    c.attached = bodyId;
    c.attachedRb = r ? rb : nullptr;
    Affine2D toBody;
    b2Body* target = nullptr;
    if (r) {
        // The local poses from the collider up to the body, then the body's
        // scale: exact, and independent of where the body is.
        Matrix4x4 chain(1.0f);
        // The body's own transform is left out because the Box2D body holds its pose. A collider
        // at (1, 0) under a child at (2, 0) gives (3, 0), and a body scale of 2 makes that (6, 0).
        // On the body's own object the chain is the identity.
        for (const Transform* t = &collider.transform(); t && t != &rb->transform(); t = t->parent())
            chain = LocalMatrix(*t) * chain;
        toBody = Affine2D::FromMatrix(chain).Then(Affine2D::Scale(r->scale));
        target = r->body;
    } else {
        const Transform& t = collider.transform();
        // Each collider without a Rigidbody2D gets a static body of its own, kept between
        // rebuilds. The pose lives in that body and only the scale in the shapes, so moving such a
        // collider leaves its shape descriptions equal and its fixtures in place.
        if (!c.staticBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            c.staticBody = world_->CreateBody(&def);
        }
        const Vector2 p = Position2D(t);
        const float angle = AngleOf(t.rotation());
        // With a non-finite transform the static body stays where it was.
        if (Finite(p) && std::isfinite(angle)) c.staticBody->SetTransform(b2Vec2(p.x, p.y), angle);
        toBody = Affine2D::Scale(Scale2D(t));
        target = c.staticBody;
    }
    if (target != c.body) {
        DestroyFixtures(c);
        c.body = target;
    }

    scratch_.clear();
    ShapeBuilder2D builder(toBody, scratch_);
    collider.BuildShapes(builder);
    FixtureParams params;
    params.friction = std::max(collider.friction(), 0.0f);
    params.bounciness = std::max(collider.bounciness(), 0.0f);
    params.sensor = collider.isTrigger();
    // Triggers add no mass. Testing !(density > 0) also turns a NaN density into 0.
    params.density = collider.isTrigger() || !(collider.density() > 0) ? 0.0f : collider.density();
    c.layer = collider.gameObject().layer;
    c.shapeDirty = false;

    // Keep the shapes that did not change: a line that grows by one point
    // adds one piece instead of rebuilding all of them.
    size_t keep = 0;
    if (params == c.builtParams)
        while (keep < c.built.size() && keep < scratch_.size() && c.built[keep] == scratch_[keep]) ++keep;
    // Nothing to do when parameters and pieces all match. A collider without any fixtures goes on,
    // so an outline made only of degenerate pieces still gets its warning below.
    if (keep == c.built.size() && keep == scratch_.size() && params == c.builtParams && !c.fixtures.empty()) return;
    // The id stays in warned_ until ForgetCollider, so each collider warns once and not on every
    // rebuild.
    if (builder.skipped() > 0 && warned_.insert(c.instanceId).second)
        Debug::LogWarning(Describe(collider) + ": " + std::to_string(builder.skipped()) +
                              " degenerate piece(s) of its outline left out",
                          &collider);
    // Removed from the back so that the first keep fixtures stay matched with their descriptions.
    // Going from 3 segments to 4 with the first 3 equal destroys none and creates one; a point
    // inserted at the front replaces them all.
    while (c.fixtures.size() > keep) {
        target->DestroyFixture(c.fixtures.back());
        c.fixtures.pop_back();
    }
    c.builtParams = params;
    for (size_t i = keep; i < scratch_.size(); ++i)
        c.fixtures.push_back(CreateFixture(*target, scratch_[i], params, id));
    // built now describes the fixtures one for one, which the next comparison relies on. The old
    // list goes to scratch_ and is cleared at the next use, keeping its memory.
    std::swap(c.built, scratch_);
    if (r) r->massDirty = true;
}

void Physics2DWorld::DestroyFixtures(ColliderRecord& c) {
    if (c.body)
        while (!c.fixtures.empty()) {
            c.body->DestroyFixture(c.fixtures.back());
            c.fixtures.pop_back();
        }
    c.fixtures.clear();
    // fixtures and built must stay the same length. With both empty, the next rebuild keeps
    // nothing and creates every piece.
    c.built.clear();
    if (BodyRecord* r = bodies_.Find(c.attached)) r->massDirty = true;
}

void Physics2DWorld::Refilter(const ColliderRecord& c) {
    // Box2D checks the fixture's contacts against the filter again and looks for new pairs, both
    // at the next step.
    for (b2Fixture* f : c.fixtures) f->Refilter();
}

void Physics2DWorld::Refilter(const Collider2D& collider) {
    if (const ColliderRecord* c = colliders_.Find(collider.colliderId())) Refilter(*c);
}

b2Fixture* Physics2DWorld::CreateFixture(b2Body& body, const ShapeDesc2D& d, const FixtureParams& params,
                                         SlotId owner) {
    b2FixtureDef def;
    def.friction = params.friction;
    def.restitution = params.bounciness;
    def.isSensor = params.sensor;
    // Density is set afterwards: a fixture made with density makes Box2D
    // recompute the body's mass at once, and the sync does that once.
    def.density = 0;
    // Slot and generation travel together, so an id whose slot has been reused does not match the
    // new owner; IdOf reads it back.
    def.userData.pointer = static_cast<uintptr_t>((static_cast<uint64_t>(owner.slot) << 32) | owner.generation);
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
                // For a box v[0] is the centre and v[1] the half sizes, so v[1] = (1, 0.5) makes a
                // box 2 wide and 1 high.
                polygon.SetAsBox(d.v[1].x, d.v[1].y, b2Vec2(d.v[0].x, d.v[0].y), d.angle);
            } else {
                // The array has a fixed size, so d.count must not exceed b2_maxPolygonVertices.
                b2Vec2 points[b2_maxPolygonVertices];
                for (int i = 0; i < d.count; ++i)
                    points[i].Set(d.v[static_cast<size_t>(i)].x, d.v[static_cast<size_t>(i)].y);
                polygon.Set(points, d.count);
            }
            // Replaces the thin default skin that Box2D gives a polygon; a larger radius rounds
            // its corners outward.
            polygon.m_radius = d.radius;
            def.shape = &polygon;
            break;
        case ShapeDesc2D::Kind::Edge:
            // Two-sided, so bodies are stopped from either side of the line.
            edge.SetTwoSided(b2Vec2(d.v[0].x, d.v[0].y), b2Vec2(d.v[1].x, d.v[1].y));
            def.shape = &edge;
            break;
    }
    // Box2D copies the shape, so the locals above may go out of scope. Setting the density
    // afterwards does not touch the body's mass; the massDirty pass in SyncTransforms does.
    b2Fixture* f = body.CreateFixture(&def);
    f->SetDensity(params.density);
    return f;
}

// ---- the step ------------------------------------------------------------------------

void Physics2DWorld::FixedStep() { Simulate(runtime_.timeState.fixedDeltaTime); }

void Physics2DWorld::Simulate(float dt) {
    // Zero, negative and NaN steps are refused, which also protects the divisions by dt below.
    if (!(dt > 0)) return;
    SyncTransforms();

    for (ConstantForce2D* f : forces_) {
        if (!f->isActiveAndEnabled()) continue;
        Rigidbody2D* rb = f->GetComponent<Rigidbody2D>();
        const BodyRecord* r = rb ? RecordOf(*rb) : nullptr;
        if (!r || rb->bodyType() != RigidbodyType2D::Dynamic) continue;
        b2Body& body = *r->body;
        const b2Vec2 local(f->relativeForce.x, f->relativeForce.y);
        // relativeForce turns with the body: (1, 0) on a body turned by 90 degrees pushes along
        // (0, 1). Box2D clears forces after each step, so they are applied anew every time.
        const b2Vec2 force = b2Vec2(f->force.x, f->force.y) + b2Mul(body.GetTransform().q, local);
        // Applying a force wakes the body, so a zero force is skipped to let it sleep.
        if (force.x != 0 || force.y != 0) body.ApplyForceToCenter(force, true);
        if (f->torque != 0) body.ApplyTorque(f->torque, true);
    }

    // Requested moves travel through velocity for one step; frozen axes keep
    // their coordinate.
    struct Held {
        SlotId id;
        b2Vec2 velocity;
        float angularVelocity;
        b2Vec2 position;
    };
    std::vector<Held> held;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        BodyRecord& r = bodies_.At(i);
        if (!r.active) continue;
        const RigidbodyConstraints2D constraints = r.rb->constraints();
        const bool frozen = HasConstraint(constraints, RigidbodyConstraints2D::FreezePosition);
        if (!r.hasMove && !r.hasTurn && !frozen) continue;
        b2Body& b = *r.body;
        // Taken before the velocities are overwritten. Static bodies are recorded too, although
        // nothing moves them, so that their requests are cleared after the step.
        held.push_back({bodies_.IdAt(i), b.GetLinearVelocity(), b.GetAngularVelocity(), b.GetPosition()});
        if (r.rb->bodyType() == RigidbodyType2D::Static) continue;
        // The velocity that covers the gap in one step: 0.1 units away with dt 0.02 gives 5 units
        // per second. Frozen axes are zeroed afterwards, so they win over a requested move.
        if (r.hasMove) b.SetLinearVelocity((1.0f / dt) * (b2Vec2(r.moveTarget.x, r.moveTarget.y) - b.GetPosition()));
        if (r.hasTurn) b.SetAngularVelocity((r.turnTarget - b.GetAngle()) / dt);
        b2Vec2 v = b.GetLinearVelocity();
        if (HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
        if (HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
        b.SetLinearVelocity(v);
    }

    world_->Step(dt, velocityIterations_, positionIterations_);

    for (const Held& h : held) {
        BodyRecord* r = bodies_.Find(h.id);
        if (!r) continue;
        BodyRecord& rb = *r;
        const RigidbodyConstraints2D constraints = rb.rb->constraints();
        b2Body& b = *rb.body;
        b2Vec2 v = b.GetLinearVelocity();
        // Restores the velocity from before the request, so the move leaves no momentum behind;
        // what the step did to the linear velocity is dropped with it.
        if (rb.hasMove) v = h.velocity;
        if (rb.hasTurn) b.SetAngularVelocity(h.angularVelocity);
        b2Vec2 p = b.GetPosition();
        if (HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionX)) {
            // Zero velocity going in is not enough, as gravity or contacts can still push the body
            // during the step, so the old coordinate is put back.
            p.x = h.position.x;
            v.x = 0;
        }
        if (HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionY)) {
            p.y = h.position.y;
            v.y = 0;
        }
        if (p != b.GetPosition()) b.SetTransform(p, b.GetAngle());
        b.SetLinearVelocity(v);
        rb.hasMove = rb.hasTurn = false;
    }

    // Transforms are written before the contacts go out, so code run by Dispatch sees the poses of
    // this step.
    WriteBack();
    contacts_->Scan(*world_);
    contacts_->Dispatch();
}

// Copies to the transforms only what the step moved. A resting body is skipped, so its transform
// is not written without need.
void Physics2DWorld::WriteBack() {
    for (BodyRecord& r : bodies_) {
        if (!r.active || r.rb->bodyType() == RigidbodyType2D::Static || !r.body->IsEnabled()) continue;
        const b2Vec2 bp = r.body->GetPosition();
        const Vector2 p{bp.x, bp.y};
        const float angle = r.body->GetAngle();
        if (p == r.writtenPos && angle == r.writtenAngle) continue;
        Transform& t = r.rb->transform();
        // The body knows nothing of z, so the transform keeps its own.
        if (p != r.writtenPos) t.SetPosition({p.x, p.y, t.position().z});
        if (angle != r.writtenAngle) {
            const Quaternion q = t.rotation();
            // Keep any tilt out of the plane; the body only owns the turn about z.
            const bool flat = std::abs(q.x) < 1e-6f && std::abs(q.y) < 1e-6f;
            // A flat rotation is built fresh from the angle. A tilted one is turned by the
            // difference: with the transform at 0.2 and the body at 0.5 radians, it gets another
            // 0.3 about z.
            t.SetRotation(flat ? glm::angleAxis(angle, Vector3(0, 0, 1))
                               : glm::angleAxis(angle - AngleOf(q), Vector3(0, 0, 1)) * q);
        }
        r.writtenPos = p;
        r.writtenAngle = angle;
    }
    // Stamps after every write: a parent body's write moves its children too.
    for (BodyRecord& r : bodies_)
        if (r.active) r.seenStamp = r.rb->transform().changeStamp();
}

// Paired with AfterSceneLoad: the tracker stays suppressed from one call to the other, while the
// old scene's colliders go and the new ones arrive.
void Physics2DWorld::BeforeSceneUnload() { contacts_->SetSuppressed(true); }

void Physics2DWorld::AfterSceneLoad() { contacts_->SetSuppressed(false); }

}  // namespace engine
