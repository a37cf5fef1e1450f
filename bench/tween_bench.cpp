// Cost of advancing the tweens of a busy screen (coins flying, panels
// sliding, a shake) by one frame: must stay a small part of a 16 ms frame.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

void BM_TweenFrame(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    engine::RuntimeOptions options;
    options.loadProjectFile = false;
    options.seed = 1;
    engine::Runtime runtime(options);
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Coin");
        if (i % 10 == 0) engine::Tweens::ShakePosition(go->transform(), 1.0f, 0.25f).SetLoops(-1);
        else engine::Tweens::Move(go->transform(), {5, 5, 0}, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
        objects.push_back(go);
    }
    engine::TweenSystem& tweens = runtime.GetSubsystem<engine::TweenSystem>();
    for (auto _ : state) tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    engine::Debug::SetStderrEnabled(true);
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);

}  // namespace
