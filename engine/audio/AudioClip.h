#pragma once
// Sound data that sources play: float samples in [-1, 1] at one fixed rate,
// mono or interleaved stereo. Clips come from WAV files or from sound recipes
// (see AudioClipLoader and docs/sound-recipes.md) and, like every loaded
// asset, live as long as the runtime's asset cache.

#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class AudioClip final : public Asset {
public:
    // Every clip is converted to this rate when it is loaded or synthesised,
    // so backends and playback bookkeeping never resample.
    static constexpr int kSampleRate = 44100;

    int frequency = kSampleRate;  // sample frames per second
    int channels = 1;             // 1 (mono) or 2 (interleaved left, right)
    std::vector<float> data;      // channels * samples() values

    // Sample frames per channel.
    int samples() const;
    // Length in seconds.
    float length() const;
};

}  // namespace engine
