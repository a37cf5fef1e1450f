#pragma once
// A short sound described by a few numbers instead of a sample file: layers of
// tones (sine, square, saw, triangle, with an optional frequency sweep) and
// noise, each shaped by an ADSR envelope and an optional tremolo, mixed into
// one mono clip. The JSON format is described in docs/sound-recipes.md;
// SoundSynthesizer renders a recipe into samples.
//
// Parsing checks every value and every key: an unknown key, a wrong type or a
// value out of range throws FileError "<file>: <json path>: <what was
// expected>", so a typo in a recipe is reported instead of silently ignored.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

struct SoundRecipe {
    // Longest sound a recipe may describe: effects are short, and a bad value
    // must not allocate minutes of samples.
    static constexpr float kMaxDuration = 10.0f;
    static constexpr float kMaxFrequency = 20000.0f;

    enum class Wave { Sine, Square, Saw, Triangle, Noise };

    // Level over a layer's time: up from 0 to 1 in `attack`, down to
    // `sustain` in `decay`, held, then down to 0 over the last `release`.
    struct Envelope {
        float attack = 0;
        float decay = 0;
        float sustain = 1;
        float release = 0;
    };

    // Amplitude modulation: the level dips by `depth` `rate` times a second.
    struct Tremolo {
        float rate = 0;
        float depth = 0;
    };

    struct Layer {
        Wave wave = Wave::Sine;
        float frequency = 440;  // Hz; for noise the hold rate (0: white noise)
        float sweepTo = -1;     // Hz reached at the layer's end; < 0: no sweep
        float volume = 1;
        float start = 0;      // seconds into the sound
        float duration = -1;  // seconds; < 0: to the end of the sound
        Envelope envelope;
        Tremolo tremolo;
        uint32_t seed = 1;  // noise generator seed

        float EndFrequency() const { return sweepTo >= 0 ? sweepTo : frequency; }
    };

    float duration = 0;  // seconds
    float volume = 1;
    // Loop-friendly: tone and tremolo rates are nudged so that each layer holds
    // whole cycles, and envelopes default to flat, so the end joins the start.
    bool loop = false;
    std::vector<Layer> layers;

    // Throws FileError naming `fileName` and the JSON path of the bad value.
    static SoundRecipe Parse(const nlohmann::json& doc, const std::string& fileName);
    // Reads and parses a recipe file; `displayName` names it in errors (the
    // file path when empty). Throws FileError.
    static SoundRecipe FromFile(const std::filesystem::path& file, const std::string& displayName = {});

    // Sample frames the rendered sound has at AudioClip::kSampleRate.
    int SampleCount() const;
};

}  // namespace engine
