// 2D physics: a level-sized world stepped through the engine against the
// same world on Box2D directly, drawing a 300-point line, and Box2D's
// continuous-collision query on one thread against one thread per core.

#include <benchmark/benchmark.h>
#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace {

using engine::Vector2;

// At kDt seconds a step this makes 60 simulated seconds, and kMotorStep adds up to 30 units of
// motor travel: from x = -27 to about x = 3 if nothing else moved the car, which takes it through
// the line's stretch.
constexpr int kSteps = 3000;
constexpr float kDt = 0.02f;
constexpr float kLineRadius = 0.1f;
constexpr float kMotorStep = 0.01f;  // the car motor's write per step (0.5 units per second)

// ---- the level, described once for both builds ---------------------------------

struct Box {
    Vector2 center, size;
};

// The first loop lays 30 boxes 2 units wide at centres 2 apart, so they abut into a floor from x =
// -30 to 30 with its top at y = 0.25. The second hangs ten ledges every 4 units from x = -12, at
// heights cycling through 1.5, 2.5 and 3.5.
std::vector<Box> StaticBoxes() {
    std::vector<Box> boxes;
    for (int i = 0; i < 30; ++i) boxes.push_back({{-29.0f + 2.0f * static_cast<float>(i), 0}, {2, 0.5f}});
    for (int i = 0; i < 10; ++i)
        boxes.push_back({{-12.0f + 4.0f * static_cast<float>(i), 1.5f + static_cast<float>(i % 3)}, {1.5f, 0.4f}});
    return boxes;
}

// The points run from x = -22 to -7.1 on a wave between y = 0.9 and 1.5. The 150 points give 149
// segments, and both builds add a circle at each point as well.
std::vector<Vector2> LinePoints() {
    std::vector<Vector2> points;
    for (int i = 0; i < 150; ++i) {
        const float x = -22.0f + 0.1f * static_cast<float>(i);
        points.push_back({x, 1.2f + 0.3f * std::sin(0.4f * x)});
    }
    return points;
}

const Vector2 kCarAt{-27, 1.2f};
const Vector2 kChassis{2.0f, 0.5f};
// Offsets from the car's centre. The lowest wheel point starts at 1.2 - 0.35 - 0.3 = 0.55, so the
// car first drops 0.3 onto the floor.
const Vector2 kWheels[2] = {{-0.7f, -0.35f}, {0.7f, -0.35f}};
constexpr float kWheelRadius = 0.3f;

// Props start 2 units apart at y = 4.5, above the highest ledge top (3.5 + 0.2 = 3.7), so each one
// falls before it touches anything.
Vector2 PropAt(int i) { return {0.5f + 2.0f * static_cast<float>(i), 4.5f}; }

// ---- through the engine ----------------------------------------------------------

class Motor final : public engine::Behaviour {
public:
    void FixedUpdate() override { transform().Translate({kMotorStep, 0, 0}, true); }
};

// Gives the engine someone to deliver contacts to, so the timed steps include the callbacks and
// the reading of contact counts. The Box2D build registers no listener, so this cost appears in
// the engine's figure alone.
class Receiver final : public engine::Behaviour {
public:
    int contacts = 0;
    void OnCollisionEnter2D(const engine::Collision2D&) override { ++contacts; }
    void OnCollisionStay2D(const engine::Collision2D& c) override { contacts += c.contactCount(); }
};

// Layer 8 must be named here because the drawing benchmark looks its mask up by that name. Project
// file loading is off and the seed is fixed, so runs start from the same settings.
std::unique_ptr<engine::Runtime> MakeRuntime() {
    engine::RuntimeOptions options;
    options.loadProjectFile = false;
    options.settings = engine::ProjectSettings::FromJson({{"layers", {{"8", "CantDrawOver"}}}});
    options.seed = 1;
    return std::make_unique<engine::Runtime>(options);
}

engine::GameObject* Object(const char* name, Vector2 at) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition({at.x, at.y, 0});
    return go;
}

// Creation calls take no runtime argument, and the caller makes the runtime first. Shapes,
// positions and order of creation must stay in step with BuildBox2DLevel, or the two timings stop
// describing the same world.
void BuildEngineLevel() {
    for (const Box& b : StaticBoxes())
        Object("Ground", b.center)->AddComponent<engine::BoxCollider2D>()->SetSize(b.size);

    engine::GameObject* car = Object("Car", kCarAt);
    car->AddComponent<engine::Rigidbody2D>();
    car->AddComponent<engine::BoxCollider2D>()->SetSize(kChassis);
    // The wheels carry colliders but no rigidbody of their own; the counterpart in Box2D is one
    // body with three fixtures. Positions are world coordinates here (the left wheel at -27.7,
    // 0.85), while the Box2D build uses the bare offsets.
    for (Vector2 w : kWheels) {
        engine::GameObject* wheel = Object("Wheel", kCarAt + w);
        wheel->transform().SetParent(&car->transform());
        wheel->AddComponent<engine::CircleCollider2D>()->SetRadius(kWheelRadius);
    }
    car->AddComponent<Motor>();
    car->AddComponent<Receiver>();

    engine::GameObject* line = Object("Line", {0, 0});
    line->AddComponent<engine::Rigidbody2D>();
    auto* edge = line->AddComponent<engine::EdgeCollider2D>();
    edge->SetEdgeRadius(kLineRadius);
    edge->SetPoints(LinePoints());
    for (Vector2 p : LinePoints()) {
        auto* c = line->AddComponent<engine::CircleCollider2D>();
        c->SetOffset(p);
        c->SetRadius(kLineRadius);
    }

    for (int i = 0; i < 10; ++i) {
        engine::GameObject* prop = Object("Prop", PropAt(i));
        prop->AddComponent<engine::Rigidbody2D>();
        if (i % 2 == 0) prop->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
        else prop->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
        if (i < 3) prop->AddComponent<Receiver>();
    }
}

void BM_LevelWorldStep_Engine(benchmark::State& state) {
    for (auto _ : state) {
        // Building and tearing down the level stay outside the clock, so only the stepping loop
        // counts. Each pass needs a new level because the previous one has already settled.
        state.PauseTiming();
        auto rt = MakeRuntime();
        BuildEngineLevel();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) rt->Step(kDt);
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
    // An inverted rate over all iterations reads as seconds per step: an iteration of 300 ms over
    // 3000 steps shows as 100 microseconds.
    state.counters["step"] =
        benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelWorldStep_Engine)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// ---- on Box2D directly -------------------------------------------------------------

// The engine's dynamic bodies default to a mass of 1 spread like their shapes.
void SetMass(b2Body* body, float mass) {
    b2MassData md;
    body->GetMassData(&md);
    // Inertia scales by the same factor as mass, so it must be updated while md.mass still holds
    // the old value. The car's fixtures weigh about 1 + 2 * 0.283 = 1.57 at density 1, giving a
    // factor near 0.64. The body needs a nonzero mass, and this must run after its last fixture,
    // since adding one with density recomputes the mass from the shapes.
    md.I *= mass / md.mass;
    md.mass = mass;
    body->SetMassData(&md);
}

b2Body* Body(b2World& world, b2BodyType type, Vector2 at) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(at.x, at.y);
    def.angularDamping = 0.05f;
    return world.CreateBody(&def);
}

// Box2D clones the shape in CreateFixture, so callers may pass shapes that live on the stack.
void AddFixture(b2Body* body, const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    def.friction = 0.4f;
    body->CreateFixture(&def);
}

// Returns the car so that the caller can drive it. The world owns every body, so the pointer dies
// with the world.
b2Body* BuildBox2DLevel(b2World& world) {
    for (const Box& b : StaticBoxes()) {
        b2PolygonShape s;
        s.SetAsBox(0.5f * b.size.x, 0.5f * b.size.y);
        AddFixture(Body(world, b2_staticBody, b.center), s);
    }

    b2Body* car = Body(world, b2_dynamicBody, kCarAt);
    b2PolygonShape chassis;
    chassis.SetAsBox(0.5f * kChassis.x, 0.5f * kChassis.y);
    AddFixture(car, chassis);
    for (Vector2 w : kWheels) {
        b2CircleShape wheel;
        wheel.m_p.Set(w.x, w.y);
        wheel.m_radius = kWheelRadius;
        AddFixture(car, wheel);
    }
    SetMass(car, 1);

    // The thick edge as the engine builds it: a rounded box per segment.
    b2Body* line = Body(world, b2_dynamicBody, {0, 0});
    const std::vector<Vector2> points = LinePoints();
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector2 a = points[i], b = points[i + 1], d = b - a;
        // The half thickness is split evenly between the box and its rounding: 0.05 of box plus
        // 0.05 of radius gives kLineRadius on each side. Lengthwise the same sum reaches 0.1 past
        // both end points, so neighbouring segments overlap at the joints.
        const float half = 0.5f * kLineRadius;
        b2PolygonShape s;
        s.SetAsBox(0.5f * glm::length(d) + half, half, b2Vec2(0.5f * (a.x + b.x), 0.5f * (a.y + b.y)),
                   std::atan2(d.y, d.x));
        s.m_radius = half;
        AddFixture(line, s);
    }
    for (Vector2 p : points) {
        b2CircleShape c;
        c.m_p.Set(p.x, p.y);
        c.m_radius = kLineRadius;
        AddFixture(line, c);
    }
    SetMass(line, 1);

    for (int i = 0; i < 10; ++i) {
        b2Body* prop = Body(world, b2_dynamicBody, PropAt(i));
        if (i % 2 == 0) {
            b2PolygonShape s;
            s.SetAsBox(0.25f, 0.25f);
            AddFixture(prop, s);
        } else {
            b2CircleShape s;
            s.m_radius = 0.3f;
            AddFixture(prop, s);
        }
        SetMass(prop, 1);
    }
    return car;
}

void BM_LevelWorldStep_Box2D(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
        b2Body* car = BuildBox2DLevel(*world);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) {
            // Stands in for Motor. SetTransform does not wake a body, so without the next call a
            // car that had fallen asleep would be moved but not simulated.
            car->SetTransform(car->GetPosition() + b2Vec2(kMotorStep, 0), car->GetAngle());
            car->SetAwake(true);
            world->Step(kDt, 8, 3);
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["step"] =
        benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelWorldStep_Box2D)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// ---- drawing -------------------------------------------------------------------------

// As the line drawer does it, one frame per point: the protected-area check,
// a circle at the point, the whole edge replaced, then the frame runs.
void BM_LineDraw300Points(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto rt = MakeRuntime();
        for (const Box& b : StaticBoxes())
            Object("Ground", b.center)->AddComponent<engine::BoxCollider2D>()->SetSize(b.size);
        engine::GameObject* line = Object("Line", {0, 0});
        // A kinematic body ignores gravity, so the line stays where it is drawn while the frames
        // run.
        line->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* edge = line->AddComponent<engine::EdgeCollider2D>();
        edge->SetEdgeRadius(kLineRadius);
        const engine::LayerMask protectedLayers = engine::LayerMask::GetMask({"CantDrawOver"});
        std::vector<Vector2> points;
        state.ResumeTiming();
        for (int i = 0; i < 300; ++i) {
            const float x = -15.0f + 0.1f * static_cast<float>(i);
            const Vector2 p{x, 3.0f + std::sin(0.5f * x)};
            // Nothing in this scene is put on the protected layer, so the check is there for its
            // cost. A hit would skip the point and its frame.
            if (engine::Physics2D::CircleCast(p, kLineRadius / 3, {0, 0}, 1.0f, protectedLayers)) continue;
            points.push_back(p);
            auto* c = line->AddComponent<engine::CircleCollider2D>();
            c->SetOffset(p);
            c->SetRadius(kLineRadius);
            // An edge needs at least two points. The whole list is handed over each time, so the
            // work grows with the line: with no point skipped, 45,149 points are passed over 300
            // frames.
            if (points.size() >= 2) edge->SetPoints(points);
            rt->Step(kDt);
        }
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LineDraw300Points)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// ---- Box2D on threads ----------------------------------------------------------------

// One continuous-collision query of Box2D, a rounded plank settling on a
// block, asked `calls` times.
float TimesOfImpact(long calls) {
    b2PolygonShape plank, block;
    // Zero height makes the plank a flat segment whose thickness comes only from its radius.
    plank.SetAsBox(1.0f, 0.0f);
    plank.m_radius = kLineRadius;
    block.SetAsBox(0.47f, 0.47f);
    b2TOIInput input;
    // The proxies point into the shapes' vertices, so plank and block must outlive the queries.
    input.proxyA.Set(&plank, 0);
    input.proxyB.Set(&block, 0);
    input.sweepA.localCenter.SetZero();
    input.sweepA.c0.Set(0, 0.62f);
    input.sweepA.a0 = input.sweepA.a = 0;
    input.sweepA.alpha0 = 0;
    input.sweepB = input.sweepA;
    // The copy brings over the zero angles and local centre; zeroing both centres then keeps the
    // block still at the origin.
    input.sweepB.c0.SetZero();
    input.sweepB.c.SetZero();
    input.tMax = 1;
    float sum = 0;
    for (long i = 0; i < calls; ++i) {
        // The plank touches at about 0.47 + 0.1 = 0.57. It starts above that at 0.62 and ends
        // below it, between 0.56 and 0.5607, so each query has an impact to find. The low three
        // bits of i vary the end height over eight values.
        input.sweepA.c.Set(0, 0.56f + 1e-4f * static_cast<float>(i & 7));
        b2TOIOutput output;
        b2TimeOfImpact(&output, &input);
        sum += output.t;
    }
    return sum;
}

// The same queries on one thread, then as many again on each of one thread
// per core at once; `slowdown` is the time of a query side by side over
// alone. Box2D counts every query in process-wide statistics (b2_toiCalls,
// b2_gjkCalls and the like), so threads that share nothing else still fight
// over those counters' cache line: the figure tells how much of a shortfall
// of BM_ParallelAttempts comes from the library.
void BM_Box2DTimeOfImpactThreads(benchmark::State& state) {
    constexpr long kCalls = 1'000'000;
    cpu_set_t set;
    CPU_ZERO(&set);
    // Counts the cores this process may run on, which can be fewer than the machine has; if the
    // call fails, one is assumed.
    const int cores = sched_getaffinity(0, sizeof(set), &set) == 0 ? std::max(1, CPU_COUNT(&set)) : 1;
    double alone = 0, together = 0;
    // One result slot per thread. Each is written once, when its thread finishes, so sharing a
    // cache line between slots hardly affects the timing.
    std::vector<float> sinks(static_cast<size_t>(cores));
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        sinks[0] = TimesOfImpact(kCalls);
        alone += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        {
            // The inner block ends the vector's life, and jthread joins on destruction, so the
            // clock is read only after every worker is done. Thread start-up is part of the
            // measured time.
            std::vector<std::jthread> workers;
            for (float& sink : sinks) workers.emplace_back([&sink] { sink = TimesOfImpact(kCalls); });
        }
        together += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(sinks.data());
    }
    state.counters["threads"] = cores;
    state.counters["ns_per_query"] = alone / static_cast<double>(kCalls * state.iterations()) * 1e9;
    // Each thread does as many queries as the lone run, so 1 means no interference and 2 means
    // each query took twice as long.
    state.counters["slowdown"] = together / alone;
}
// Wall time is needed because the main thread mostly waits in the joins, and its CPU time would
// leave out the workers.
BENCHMARK(BM_Box2DTimeOfImpactThreads)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
