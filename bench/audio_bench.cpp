// Audio: synthesising a one-second looping recipe (what start-up pays per
// synthesised clip), and one frame of playback bookkeeping for 32 sources.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

// The recipe is parsed before the loop, so the timing covers Render alone. Items are samples,
// which makes the reported rate samples synthesised per second.
static void BM_SynthesizeOneSecondLoop(benchmark::State& state) {
    const SoundRecipe recipe = SoundRecipe::Parse(nlohmann::json::parse(R"({"duration": 1.0, "loop": true, "layers": [
            {"wave": "saw", "frequency": 73.3, "volume": 0.5, "tremolo": {"rate": 7.7, "depth": 0.5}},
            {"wave": "noise", "frequency": 420, "volume": 0.25, "seed": 11}]})"),
                                                  "bench.json");
    for (auto _ : state) benchmark::DoNotOptimize(SoundSynthesizer::Render(recipe));
    state.SetItemsProcessed(state.iterations() * recipe.SampleCount());
}
BENCHMARK(BM_SynthesizeOneSecondLoop)->Unit(benchmark::kMillisecond);

// Calls the audio subsystem directly instead of stepping the runtime, so other per-frame work
// stays out of the timing.
static void BM_AudioFrame32Sources(benchmark::State& state) {
    RuntimeOptions options;
    options.loadProjectFile = false;
    options.seed = 1;
    Runtime runtime(options);
    auto* clip = runtime.assets().Create<AudioClip>("clip");
    // Filled by hand with silence, so no decoding or synthesis is needed to set up the sources.
    clip->data.assign(AudioClip::kSampleRate, 0.0f);
    for (int i = 0; i < 32; ++i) {
        auto* s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->clip = clip;
        // Looping keeps the sources playing however many iterations run; 60 of them already move
        // the clock on by a second.
        s->loop = true;
        s->Play();
    }
    AudioSystem& audio = runtime.GetSubsystem<AudioSystem>();
    for (auto _ : state) {
        // No Step runs here, so the clock has to be moved by hand for playback to see time pass.
        runtime.timeState.time += 1.0 / 60.0;
        audio.PostLateUpdate();
    }
}
BENCHMARK(BM_AudioFrame32Sources);
