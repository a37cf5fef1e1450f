#pragma once
// Renders a SoundRecipe into samples: each layer is generated from its own
// time (never from a running accumulator), so the result depends only on the
// recipe and is the same on every run.

#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace engine {

class AudioClip;

class SoundSynthesizer {
public:
    // Mono samples in [-1, 1] at AudioClip::kSampleRate, recipe.SampleCount() of them.
    static std::vector<float> Render(const SoundRecipe& recipe);
    // The rendered recipe as the clip's samples (mono, at the fixed rate).
    static void RenderInto(const SoundRecipe& recipe, AudioClip& clip);
};

}  // namespace engine
