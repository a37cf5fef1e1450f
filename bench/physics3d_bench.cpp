// 200 boxes dropped in two layers onto a floor and left to settle for 500
// fixed steps: through the engine (scene objects, components, transform
// write-back, contact tracking) against the same scene on raw Bullet.
// Target: the engine at most 1.3x raw Bullet. Building the scene is not timed.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"

namespace {

constexpr int kBoxes = 200;
constexpr int kSteps = 500;
constexpr float kStep = 0.02f;

// Two layers of 10 x 10 boxes with gaps: the top layer lands on the bottom one.
engine::Vector3 BoxStart(int i) {
    const int layer = i / 100, cell = i % 100;
    return {static_cast<float>(cell % 10) * 1.2f - 5.4f, 2.0f + static_cast<float>(layer) * 1.5f,
            static_cast<float>(cell / 10) * 1.2f - 5.4f};
}

void BM_Physics3DBoxes(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::RuntimeOptions options;
            options.loadProjectFile = false;
            options.seed = 1;
            auto rt = std::make_unique<engine::Runtime>(std::move(options));
            engine::GameObject* floor = engine::GameObject::Create("Floor");
            floor->AddComponent<engine::BoxCollider>()->size = {40, 1, 40};
            std::vector<engine::Rigidbody*> boxes;
            for (int i = 0; i < kBoxes; ++i) {
                engine::GameObject* box = engine::GameObject::Create("Box");
                box->transform().SetPosition(BoxStart(i));
                box->AddComponent<engine::BoxCollider>();
                boxes.push_back(box->AddComponent<engine::Rigidbody>());
            }
            engine::Physics::SyncTransforms();
            state.ResumeTiming();
            for (int s = 0; s < kSteps; ++s) rt->Step(kStep);
            state.PauseTiming();
            int awake = 0;
            for (engine::Rigidbody* rb : boxes) awake += rb->IsSleeping() ? 0 : 1;
            state.counters["awake"] = awake;
        }
        state.ResumeTiming();
    }
    engine::Debug::SetStderrEnabled(true);
}
BENCHMARK(BM_Physics3DBoxes)->Unit(benchmark::kMillisecond);

// The same scene as plain Bullet code would build it, with the engine's
// defaults spelled out: friction 0.6 between surfaces (Bullet multiplies the
// two coefficients), no restitution, angular drag 0.05.
void BM_Physics3DBoxes_Bullet(benchmark::State& state) {
    const btScalar friction = std::sqrt(btScalar(0.6));
    const btScalar angularDamping = 1 - std::pow(1 + 0.05f * kStep, -1 / kStep);
    for (auto _ : state) {
        state.PauseTiming();
        {
            btDefaultCollisionConfiguration configuration;
            btCollisionDispatcher dispatcher(&configuration);
            btDbvtBroadphase broadphase;
            btSequentialImpulseConstraintSolver solver;
            btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
            world.setGravity(btVector3(0, -9.81f, 0));
            btBoxShape floorShape(btVector3(20, 0.5f, 20));
            btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
            std::vector<std::unique_ptr<btRigidBody>> bodies;
            auto add = [&](btCollisionShape& shape, btScalar mass, const btVector3& at) {
                btVector3 inertia(0, 0, 0);
                if (mass > 0) shape.calculateLocalInertia(mass, inertia);
                btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
                info.m_startWorldTransform.setOrigin(at);
                info.m_friction = friction;
                info.m_angularDamping = mass > 0 ? angularDamping : 0;
                bodies.push_back(std::make_unique<btRigidBody>(info));
                world.addRigidBody(bodies.back().get());
            };
            add(floorShape, 0, btVector3(0, 0, 0));
            for (int i = 0; i < kBoxes; ++i) {
                const engine::Vector3 p = BoxStart(i);
                add(boxShape, 1, btVector3(p.x, p.y, p.z));
            }
            state.ResumeTiming();
            for (int s = 0; s < kSteps; ++s) world.stepSimulation(kStep, 0);
            state.PauseTiming();
            int awake = 0;
            for (auto& b : bodies) awake += b->getInvMass() > 0 && b->isActive() ? 1 : 0;
            state.counters["awake"] = awake;
            for (auto& b : bodies) world.removeRigidBody(b.get());
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Physics3DBoxes_Bullet)->Unit(benchmark::kMillisecond);

}  // namespace
