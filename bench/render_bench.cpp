// One offscreen 1080 x 1920 frame of a busy scene: 300 sprites, 20 polylines
// of 150 points and 20 text labels, drawn by the software renderer on one
// core. Target: under 8 ms per frame. Sprites at 100 pixels per unit are
// drawn 1:1, as the scenes' cameras show them; one in ten is turned, as in
// levels. The same frame with every sprite turned, with the turned sprites
// spinning (so nothing about them can be kept from the frame before), and
// each part of it alone, show where the time goes.
//
// BM_RenderMeshes1080x1920: the same target under a perspective camera
// looking down at about 4,000 lit, depth-tested triangles: a floor of 800,
// two spheres of 1,024 passing through each other and 100 cubes, some
// sunk in the floor and in each other.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "bench/BusyScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenTarget.h"

namespace {

using namespace engine;

using bench::Parts;

void RenderFrames(benchmark::State& state, const Parts& parts) {
    RuntimeOptions options;
    options.seed = 1;
    Runtime rt(options);
    const std::vector<GameObject*> turned = bench::BuildBusyScene(rt, parts);
    rt.Step(1.0f / 60.0f);
    OffscreenTarget target(1080, 1920);
    target.Render(rt);  // textures made once, as on every later frame
    for (auto _ : state) {
        if (parts.spin)
            for (GameObject* go : turned)
                go->transform().SetEulerAngles(go->transform().eulerAngles() + Vector3(0, 0, 1));
        target.Render(rt);
        benchmark::ClobberMemory();
    }
}

void BM_RenderFrame1080x1920(benchmark::State& state) { RenderFrames(state, {}); }

// A mesh object of one material colour; the mesh's vertices from `fill`.
template <class Fill>
void AddMesh(Runtime& rt, const std::string& name, const Vector3& position, Color color, Fill fill) {
    Mesh* mesh = rt.assets().Create<Mesh>(name);
    std::vector<Vector3> v;
    std::vector<int> t;
    fill(v, t);
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(t));
    Material* material = rt.assets().Create<Material>(name + " material");
    material->color = color;
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    go->AddComponent<MeshFilter>()->SetMesh(mesh);
    go->AddComponent<MeshRenderer>()->sharedMaterial = Ref<Material>(material);
}

// A rows x columns grid of quads over [-size/2, size/2] in a surface
// point(u, v) with u, v in 0..1.
template <class Point>
void Grid(std::vector<Vector3>& v, std::vector<int>& t, int rows, int columns, Point point) {
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c)
            v.push_back(point(static_cast<float>(c) / static_cast<float>(columns),
                              static_cast<float>(r) / static_cast<float>(rows)));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int a = r * (columns + 1) + c, b = a + 1, d = a + columns + 1, e = d + 1;
            t.insert(t.end(), {a, b, e, a, e, d});
        }
}

void BM_RenderMeshes1080x1920(benchmark::State& state) {
    RuntimeOptions options;
    options.seed = 1;
    Runtime rt(options);
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform().SetPosition({0, 6, -14});
    camGo->transform().SetEulerAngles({22, 0, 0});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = false;
    cam->fieldOfView = 60;
    AddMesh(rt, "Floor", {0, 0, 0}, {0.4f, 0.6f, 0.3f, 1}, [](auto& v, auto& t) {
        Grid(v, t, 20, 20, [](float u, float w) { return Vector3(u * 24 - 12, 0, w * 24 - 8); });
    });
    auto sphere = [](auto& v, auto& t) {
        Grid(v, t, 16, 32, [](float u, float w) {
            const float a = u * 2 * Mathf::PI, b = (w - 0.5f) * Mathf::PI;
            return Vector3(std::cos(a) * std::cos(b), std::sin(b), std::sin(a) * std::cos(b)) * 2.0f;
        });
    };
    AddMesh(rt, "Sphere A", {-1, 1.5f, 2}, {0.9f, 0.3f, 0.2f, 1}, sphere);
    AddMesh(rt, "Sphere B", {1, 1.8f, 2.5f}, {0.2f, 0.4f, 0.9f, 1}, sphere);
    for (int i = 0; i < 100; ++i) {
        const float x = std::fmod(static_cast<float>(i) * 2.37f, 20.0f) - 10.0f;
        const float z = std::fmod(static_cast<float>(i) * 1.91f, 14.0f) - 4.0f;
        AddMesh(rt, "Cube " + std::to_string(i), {x, 0.2f + 0.3f * static_cast<float>(i % 3), z}, {0.8f, 0.7f, 0.2f, 1},
                [](auto& v, auto& t) {
                    for (int k = 0; k < 8; ++k)
                        v.push_back({k & 1 ? 0.5f : -0.5f, k & 2 ? 0.5f : -0.5f, k & 4 ? 0.5f : -0.5f});
                    t = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                         2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
                });
    }
    rt.Step(1.0f / 60.0f);
    OffscreenTarget target(1080, 1920);
    target.Render(rt);
    const uint64_t before = target.device()->trianglesDrawn();
    for (auto _ : state) {
        target.Render(rt);
        benchmark::ClobberMemory();
    }
    state.counters["triangles"] = static_cast<double>(target.device()->trianglesDrawn() - before) /
                                  static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
void BM_RenderFrame1080x1920AllTurned(benchmark::State& state) { RenderFrames(state, {.turnedEvery = 1}); }
void BM_RenderFrame1080x1920Spinning(benchmark::State& state) { RenderFrames(state, {.spin = true}); }
void BM_RenderFrame1080x1920AllSpinning(benchmark::State& state) {
    RenderFrames(state, {.turnedEvery = 1, .spin = true});
}
void BM_RenderPartClear(benchmark::State& state) {
    RenderFrames(state, {.uprightSprites = false, .turnedSprites = false, .lines = false, .labels = false});
}
void BM_RenderPartUprightSprites(benchmark::State& state) {
    RenderFrames(state, {.turnedSprites = false, .lines = false, .labels = false});
}
void BM_RenderPartTurnedSprites(benchmark::State& state) {
    RenderFrames(state, {.uprightSprites = false, .lines = false, .labels = false});
}
void BM_RenderPartLines(benchmark::State& state) {
    RenderFrames(state, {.uprightSprites = false, .turnedSprites = false, .labels = false});
}
void BM_RenderPartLabels(benchmark::State& state) {
    RenderFrames(state, {.uprightSprites = false, .turnedSprites = false, .lines = false});
}

}  // namespace

BENCHMARK(BM_RenderFrame1080x1920)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderMeshes1080x1920)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderFrame1080x1920AllTurned)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderFrame1080x1920Spinning)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderFrame1080x1920AllSpinning)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// Each part includes the clear.
BENCHMARK(BM_RenderPartClear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPartUprightSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPartTurnedSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPartLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPartLabels)->Unit(benchmark::kMillisecond);
