// Wire kit benchmarks: regenerating 1,000 wires of 50 points each, as tubes
// of 5 radial segments and as polylines. The per-wire cost is the
// "us_per_wire" counter (the target is under 20 us a wire for tubes).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "src/wirekit/Wire.h"
#include "src/wirekit/WireConnector.h"
#include "src/wirekit/WireGenerator.h"
#include "src/wirekit/WireType.h"

namespace {

using Tethrix::Wire;
using Tethrix::WireType;

constexpr int kWires = 1000;

engine::RuntimeOptions Options() {
    engine::Debug::SetStderrEnabled(false);
    engine::RuntimeOptions o;
    o.loadProjectFile = false;
    o.seed = 1;
    return o;
}

engine::Ref<Tethrix::WireConnector> Connector(const engine::Vector3& at) {
    engine::GameObject* go = engine::GameObject::Create("Connector");
    go->transform().SetPosition(at);
    return go->AddComponent<Tethrix::WireConnector>();
}

// kWires wires 12 m long side by side; 5 points a metre reach the cap of 50.
void RunUpdates(benchmark::State& state, WireType::GeometryType geometry) {
    engine::Runtime rt(Options());
    WireType* type = rt.assets().Create<WireType>("Bench");
    type->geometryType = geometry;
    type->radialSegments = 5;
    type->pointsPerMeter = 5.0f;
    std::vector<engine::Ref<Wire>> wires;
    for (int i = 0; i < kWires; ++i) {
        const float x = static_cast<float>(i) * 0.5f;
        engine::Ref<Wire> wire = Tethrix::WireGenerator::New(type);
        wire->startConnection = Connector({x, 8, 0});
        wire->endConnection = Connector({x, 8 + static_cast<float>(i % 3), 12});
        Tethrix::WireGenerator::Update(wire, type, true);
        wires.push_back(wire);
    }
    if (wires.front()->points.size() != 50) state.SkipWithError("expected 50 points a wire");
    for (auto _ : state)
        for (const auto& wire : wires) Tethrix::WireGenerator::Update(wire, type, false);
    state.SetItemsProcessed(state.iterations() * kWires);
    // Wires per microsecond, inverted.
    state.counters["us_per_wire"] = benchmark::Counter(static_cast<double>(state.iterations()) * kWires / 1e6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WireUpdate1000(benchmark::State& state) { RunUpdates(state, WireType::GeometryType::Mesh); }
BENCHMARK(BM_WireUpdate1000)->Unit(benchmark::kMillisecond);

void BM_WireUpdate1000Line(benchmark::State& state) { RunUpdates(state, WireType::GeometryType::Line); }
BENCHMARK(BM_WireUpdate1000Line)->Unit(benchmark::kMillisecond);

}  // namespace
