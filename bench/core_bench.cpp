// Core runtime benchmarks: a scene reload from the cache, and one frame of
// many behaviours.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"

namespace {

// The empty overrides leave the engine's own cost of calling 1000 behaviours as what the frame
// benchmark measures. The fields give the scene loader values and a reference to fill in.
class BenchBehaviour : public engine::Behaviour {
public:
    void Update() override {}
    void FixedUpdate() override {}
    int value = 0;
    float speed = 1;
    engine::Ref<engine::GameObject> target;
};

}  // namespace

LD_COMPONENT(BenchBehaviour) {
    // These names must match the keys under "fields" in the JSON that WriteScene produces.
    t.Field("value", &BenchBehaviour::value);
    t.Field("speed", &BenchBehaviour::speed);
    t.Field("target", &BenchBehaviour::target);
}

namespace {

// A scene of `count` objects, each with a behaviour pointing at its neighbour.
std::filesystem::path WriteScene(int count) {
    const auto dir = std::filesystem::temp_directory_path() / "linedrive-bench-assets";
    std::filesystem::create_directories(dir / "scenes");
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        // Each target is the next object, and the modulo closes the ring: with 1000 objects, o0
        // points at o1 and o999 at o0. Most references therefore name an object that comes later
        // in the file.
        objects.push_back(
            {{"id", "o" + std::to_string(i)},
             {"name", "Object" + std::to_string(i)},
             {"position", {i * 0.1, 0, 0}},
             {"components",
              {{{"type", "BenchBehaviour"},
                {"fields", {{"value", i}, {"target", {{"ref", "o" + std::to_string((i + 1) % count)}}}}}}}}});
    }
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a runtime reads the file.
    std::ofstream(dir / "scenes" / "bench.json") << nlohmann::json{{"objects", objects}}.dump();
    return dir;
}

// Besides filling in the options, this silences stderr logging and registers BenchBehaviour, which
// has to happen before a scene naming that type is loaded.
engine::RuntimeOptions Options(const std::filesystem::path& assets) {
    engine::Debug::SetStderrEnabled(false);
    engine::DefineTypes<BenchBehaviour>(engine::TypeRegistry::Instance());
    engine::RuntimeOptions o;
    o.assetsRoot = assets;
    o.loadProjectFile = false;
    o.seed = 1;
    return o;
}

void BM_SceneReload1000(benchmark::State& state) {
    engine::Runtime rt(Options(WriteScene(1000)));
    rt.LoadSceneNow(std::string("scenes/bench.json"));  // parse once; later loads come from the cache
    for (auto _ : state) rt.LoadSceneNow(std::string("scenes/bench.json"));
    state.SetLabel("1000 objects destroyed and rebuilt");
}
BENCHMARK(BM_SceneReload1000)->Unit(benchmark::kMillisecond);

void BM_Frame1000Behaviours(benchmark::State& state) {
    engine::Runtime rt(Options(WriteScene(1000)));
    rt.LoadSceneNow(std::string("scenes/bench.json"));
    // One untimed step keeps work that belongs only to the first frame out of the measurement.
    rt.Step(0.02f);
    for (auto _ : state) rt.Step(0.02f);  // one fixed step and one frame each
}
BENCHMARK(BM_Frame1000Behaviours)->Unit(benchmark::kMicrosecond);

}  // namespace
