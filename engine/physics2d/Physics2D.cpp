/*
 * Answers ray, circle and overlap questions about the current scene and passes the 2D physics
 * settings on to Physics2DWorld. A query first syncs the world with the scene, then gathers
 * candidate fixtures from Box2D's broad phase by bounding box, layer and trigger setting, and last
 * tests the exact shapes. Raycast and CircleCast share Cast, and the overlap calls share
 * OverlapAll. Ties are settled by instance id, so the answer does not depend on the order in which
 * Box2D reports fixtures.
 */
#include "engine/physics2d/Physics2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

namespace {

// Longest cast: an infinite distance sweeps this far.
constexpr float kMaxCastDistance = 1e5f;

// Collects what the broad phase reports. These are only candidates: Box2D compares enlarged
// bounding boxes, so a fixture listed here may still miss the exact shape. Fixtures without a
// registered collider are dropped, so later ColliderOf calls on the list need no null check.
struct Candidates final : b2QueryCallback {
    Candidates(const Physics2DWorld& w, LayerMask m, bool triggers) : world(w), mask(m), hitTriggers(triggers) {}
    bool ReportFixture(b2Fixture* f) override {
        const Collider2D* c = world.ColliderOf(*f);
        if (c && mask.Contains(c->gameObject().layer) && (hitTriggers || !f->IsSensor())) fixtures.push_back(f);
        // Returning true keeps the query going; false would end it at this fixture.
        return true;
    }
    const Physics2DWorld& world;
    LayerMask mask;
    bool hitTriggers;
    std::vector<b2Fixture*> fixtures;
};

// The box around a circle swept from a to b, whichever way it runs. From (1, 5) to (4, 2) with
// radius 0.5 it spans (0.5, 1.5) to (4.5, 5.5), plus the slop on each side so that near touches
// stay among the candidates.
b2AABB Around(Vector2 a, Vector2 b, float radius) {
    const float pad = radius + b2_linearSlop;
    b2AABB box;
    box.lowerBound.Set(std::min(a.x, b.x) - pad, std::min(a.y, b.y) - pad);
    box.upperBound.Set(std::max(a.x, b.x) + pad, std::max(a.y, b.y) + pad);
    return box;
}

bool Overlaps(const b2Fixture& f, const b2CircleShape& probe, const b2Transform& at) {
    const b2Shape* shape = f.GetShape();
    for (int i = 0; i < shape->GetChildCount(); ++i)
        if (b2TestOverlap(&probe, 0, shape, i, at, f.GetBody()->GetTransform())) return true;
    return false;
}

// Colliders on the masked layers that the circle overlaps, in registration
// order (so results never depend on Box2D's tree layout).
std::vector<Collider2D*> OverlapAll(Vector2 point, float radius, LayerMask mask) {
    std::vector<Collider2D*> out;
    // A non-finite circle overlaps nothing; a negative radius is treated further down as a point.
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(radius)) return out;
    Physics2DWorld& world = Physics2DWorld::Current();
    // Must come before the query, or Box2D would answer with old poses and shapes.
    world.SyncTransforms();
    Candidates query(world, mask, world.queriesHitTriggers());
    world.box2d().QueryAABB(&query, Around(point, point, std::max(radius, 0.0f)));
    b2CircleShape probe;
    probe.m_radius = std::max(radius, 0.0f);
    b2Transform at;
    at.Set(b2Vec2(point.x, point.y), 0);
    for (const b2Fixture* f : query.fixtures) {
        Collider2D* c = world.ColliderOf(*f);
        // A collider can own several fixtures but is listed once; the lookup comes first because
        // it also spares the shape test.
        if (std::find(out.begin(), out.end(), c) == out.end() && Overlaps(*f, probe, at)) out.push_back(c);
    }
    std::sort(out.begin(), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return out;
}

// Fills in only who was hit; the callers set the point, normal and distances.
RaycastHit2D HitOf(Collider2D* c) {
    RaycastHit2D hit;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.transform = &c->transform();
    return hit;
}

// Finds the nearest hit of a circle moving from origin, where radius 0 makes it a ray. Every
// candidate is tested, and the smallest fraction of the path wins.
RaycastHit2D Cast(Vector2 origin, float radius, Vector2 direction, float distance, LayerMask mask) {
    RaycastHit2D best;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(radius) || radius < 0) return best;
    const float length = glm::length(direction);
    // Without a usable direction or distance this becomes an overlap test at the origin. Writing
    // !(distance > 0) sends NaN here too. The lowest instance id wins, and the hit's normal,
    // fraction and distance stay as a new RaycastHit2D has them.
    if (!std::isfinite(length) || length < 1e-6f || !(distance > 0)) {
        std::vector<Collider2D*> found = OverlapAll(origin, radius, mask);
        if (found.empty()) return best;
        best = HitOf(found.front());
        best.point = best.centroid = origin;
        return best;
    }
    const Vector2 dir = direction / length;
    // Fractions refer to this capped length, not to the distance passed in. Direction (3, 4) and
    // distance 10 give dir (0.6, 0.8) and end (6, 8).
    const float reach = std::min(distance, kMaxCastDistance);
    const Vector2 end = origin + dir * reach;
    Physics2DWorld& world = Physics2DWorld::Current();
    world.SyncTransforms();
    Candidates query(world, mask, world.queriesHitTriggers());
    world.box2d().QueryAABB(&query, Around(origin, end, radius));

    b2CircleShape probe;
    probe.m_radius = radius;
    b2Transform at;
    at.Set(b2Vec2(origin.x, origin.y), 0);
    // Real fractions lie from 0 to 1, so 2 stands for no hit yet.
    float bestFraction = 2;
    for (const b2Fixture* f : query.fixtures) {
        Collider2D* c = world.ColliderOf(*f);
        float fraction = 2;
        Vector2 point = origin, normal = -dir;
        // Starting inside counts as a hit at fraction 0, with the origin as point and the normal
        // facing back along the cast. It is tested first, so the sweep below only has to deal with
        // shapes that are apart at the start.
        if (Overlaps(*f, probe, at)) {
            fraction = 0;
        } else {
            const b2Shape* shape = f->GetShape();
            for (int i = 0; i < shape->GetChildCount(); ++i) {
                b2ShapeCastInput in;
                in.proxyA.Set(shape, i);
                in.transformA = f->GetBody()->GetTransform();
                in.proxyB.Set(&probe, 0);
                in.transformB = at;
                in.translationB.Set(end.x - origin.x, end.y - origin.y);
                b2ShapeCastOutput out;
                if (b2ShapeCast(&out, &in) && out.lambda < fraction) {
                    fraction = out.lambda;
                    point = Vector2(out.point.x, out.point.y);
                    normal = Vector2(out.normal.x, out.normal.y);
                }
            }
        }
        if (fraction > 1) continue;
        // On equal fractions the lower instance id wins. A tie needs a stored hit, since fraction
        // is at most 1 here and bestFraction starts at 2, so best.collider is set.
        if (fraction < bestFraction ||
            (fraction == bestFraction && c->GetInstanceID() < best.collider->GetInstanceID())) {
            bestFraction = fraction;
            best = HitOf(c);
            best.point = point;
            // Flips the normal where needed so that it never points along the cast.
            best.normal = glm::dot(normal, dir) > 0 ? -normal : normal;
            best.fraction = fraction;
            best.distance = fraction * reach;
            // The circle's centre at the moment of the hit: with reach 10 and dir (0.6, 0.8),
            // fraction 0.25 gives distance 2.5 and centre (1.5, 2).
            best.centroid = origin + dir * best.distance;
        }
    }
    return best;
}

}  // namespace

Vector2 Physics2D::gravity() { return Physics2DWorld::Current().gravity(); }
void Physics2D::SetGravity(Vector2 g) { Physics2DWorld::Current().SetGravity(g); }
bool Physics2D::queriesHitTriggers() { return Physics2DWorld::Current().queriesHitTriggers(); }
void Physics2D::SetQueriesHitTriggers(bool hit) { Physics2DWorld::Current().SetQueriesHitTriggers(hit); }

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a || !b) {
        Debug::LogError("Physics2D.IgnoreCollision: both colliders are needed");
        return;
    }
    Physics2DWorld::Current().IgnoreCollision(*a, *b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    // A missing collider just gives false, without the error that IgnoreCollision logs.
    return a && b && Physics2DWorld::Current().GetIgnoreCollision(*a, *b);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Physics2DWorld::Current().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    return Physics2DWorld::Current().GetIgnoreLayerCollision(layerA, layerB);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
    return Cast(origin, 0, direction, distance, mask);
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, LayerMask mask) {
    return Cast(origin, radius, direction, distance, mask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask mask) {
    std::vector<Collider2D*> found = OverlapAll(point, 0, mask);
    return found.empty() ? nullptr : found.front();
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, LayerMask mask) {
    std::vector<Collider2D*> found = OverlapAll(point, radius, mask);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, LayerMask mask) {
    return OverlapAll(point, radius, mask);
}

void Physics2D::SyncTransforms() { Physics2DWorld::Current().SyncTransforms(); }

}  // namespace engine
