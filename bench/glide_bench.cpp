// The glide level mid-fall on a 1080 x 2400 screen, with its rear view (a
// camera drawing into a 400 x 300 image shown by the interface) and its
// side camera on: one whole frame, and the rear view's picture alone (what
// a headless run with a screenshot pays on every frame). Target: the whole
// frame under 16 ms, the picture under 2 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"

namespace {

// The scene after the winning script's drawing and start, 40 frames into
// the fall.
std::unique_ptr<engine::Runtime> GlideMidFall() {
    engine::Debug::SetStderrEnabled(false);
    engine::RuntimeOptions o;
    o.assetsRoot = std::string(LD_SOURCE_ROOT) + "/assets";
    o.loadProjectFile = false;
    o.seed = 1;
    auto rt = std::make_unique<engine::Runtime>(o);
    engine::Screen::SetSize(1080, 2400);
    rt->LoadSceneNow("scenes/glide.json");
    rt->GetSubsystem<engine::InputSystem>().SetSource(std::make_unique<engine::ScriptedInput>(
        engine::ScriptedInput::FromFile(std::string(LD_SOURCE_ROOT) + "/docs/screenshots/glide-win-input.json")));
    rt->Run(100, 1.0f / 60);
    return rt;
}

void BM_GlideFrame1080x2400(benchmark::State& state) {
    auto rt = GlideMidFall();
    engine::OffscreenTarget target(1080, 2400);
    target.Render(*rt);  // textures made once, as on every later frame
    for (auto _ : state) {
        target.Render(*rt);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GlideFrame1080x2400)->Unit(benchmark::kMillisecond);

void BM_GlideRearView400x300(benchmark::State& state) {
    auto rt = GlideMidFall();
    engine::SceneRenderer::RenderTextures(*rt);
    for (auto _ : state) {
        engine::SceneRenderer::RenderTextures(*rt);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GlideRearView400x300)->Unit(benchmark::kMillisecond);

}  // namespace
