/*
 * Turns a JSON document into a checked SoundRecipe. Parse reads the sound-wide values first and
 * the layers after them, because a layer's start, duration and default envelope depend on the
 * recipe's duration and loop flag. The LoadContext tracks the JSON path: each Push adds a step for
 * as long as the returned scope object lives, so an error names the value being read. Fail and
 * FailMessage end the parse by throwing, and the code after them relies on that. A key that is
 * absent leaves the struct's default in place.
 */
#include "engine/audio/SoundRecipe.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/AssetCache.h"
#include "engine/core/io/FieldCodec.h"
#include "engine/core/io/LoadContext.h"
#include "engine/core/io/SceneParser.h"

namespace engine {

namespace {

// Small slack so that a layer written as "start + duration == sound duration"
// in decimal does not fail on float rounding.
constexpr float kSlack = 1e-4f;

// Walks the keys the document has, not the known ones, so a misspelt optional key is caught
// instead of silently leaving a default. The offending key is pushed onto the path before failing,
// and the message lists the accepted names.
void CheckKeys(const nlohmann::json& j, std::initializer_list<std::string_view> known, LoadContext& ctx) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool found = false;
        for (std::string_view k : known) found = found || it.key() == k;
        if (!found) {
            auto scope = ctx.Push(it.key());
            std::string list;
            for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
            ctx.FailMessage("unknown key; a recipe here may have " + list);
        }
    }
}

// Reads j[key] into out when present; `check` returns false for values out of range.
template <class T, class Check>
void Read(const nlohmann::json& j, const char* key, T& out, LoadContext& ctx, const char* expected, Check check) {
    auto it = j.find(key);
    // Returning before the check means that defaults are never range-checked; a marker such as -1
    // for "no sweep" can therefore lie outside the range a file may use.
    if (it == j.end()) return;
    auto scope = ctx.Push(key);
    LoadValue(*it, out, ctx);
    if (!check(out)) ctx.Fail(expected);
}

// Both bounds are inclusive, and NaN and infinities are refused. Callers that need an open bound
// add their own comparison.
bool InRange(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }

SoundRecipe::Wave ReadWave(const nlohmann::json& j, LoadContext& ctx) {
    auto it = j.find("wave");
    if (it == j.end()) ctx.FailMessage("a layer needs a \"wave\": sine, square, saw, triangle or noise");
    auto scope = ctx.Push("wave");
    static const std::pair<const char*, SoundRecipe::Wave> kWaves[] = {{"sine", SoundRecipe::Wave::Sine},
                                                                       {"square", SoundRecipe::Wave::Square},
                                                                       {"saw", SoundRecipe::Wave::Saw},
                                                                       {"triangle", SoundRecipe::Wave::Triangle},
                                                                       {"noise", SoundRecipe::Wave::Noise}};
    // A value that is not a string skips the search and gets the same error as an unknown name.
    // The comparison is exact, so "Sine" is refused.
    if (it->is_string())
        for (const auto& [name, wave] : kWaves)
            if (it->get<std::string>() == name) return wave;
    ctx.Fail("one of sine, square, saw, triangle, noise");
}

SoundRecipe::Envelope ReadEnvelope(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("an envelope {\"attack\", \"decay\", \"sustain\", \"release\"}");
    CheckKeys(j, {"attack", "decay", "sustain", "release"}, ctx);
    // Starts from the flat defaults: an envelope that gives only "decay" has an attack and release
    // of 0, not the short fades ReadLayer applies when the whole envelope is absent.
    SoundRecipe::Envelope e;
    auto seconds = [](float v) { return InRange(v, 0, SoundRecipe::kMaxDuration); };
    Read(j, "attack", e.attack, ctx, "seconds, 0 or more", seconds);
    Read(j, "decay", e.decay, ctx, "seconds, 0 or more", seconds);
    Read(j, "sustain", e.sustain, ctx, "a level from 0 to 1", [](float v) { return InRange(v, 0, 1); });
    Read(j, "release", e.release, ctx, "seconds, 0 or more", seconds);
    return e;
}

SoundRecipe::Tremolo ReadTremolo(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("a tremolo {\"rate\", \"depth\"}");
    CheckKeys(j, {"rate", "depth"}, ctx);
    SoundRecipe::Tremolo t;
    Read(j, "rate", t.rate, ctx, "a rate in Hz from 0 to 20000",
         [](float v) { return InRange(v, 0, SoundRecipe::kMaxFrequency); });
    Read(j, "depth", t.depth, ctx, "a depth from 0 to 1", [](float v) { return InRange(v, 0, 1); });
    return t;
}

SoundRecipe::Layer ReadLayer(const nlohmann::json& j, const SoundRecipe& recipe, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("a layer object with a \"wave\"");
    CheckKeys(j,
              {"comment", "wave", "frequency", "sweepTo", "volume", "start", "duration", "envelope", "tremolo", "seed"},
              ctx);
    SoundRecipe::Layer layer;
    layer.wave = ReadWave(j, ctx);
    const bool noise = layer.wave == SoundRecipe::Wave::Noise;
    if (noise) {
        // Replaces the struct's default of 440, which suits tones, so that noise without a
        // "frequency" is white: the synthesizer then draws a new value for every sample.
        layer.frequency = 0;
        Read(j, "frequency", layer.frequency, ctx, "a hold rate in Hz from 0 (white) to 20000",
             [](float v) { return InRange(v, 0, SoundRecipe::kMaxFrequency); });
        if (j.contains("sweepTo")) {
            auto scope = ctx.Push("sweepTo");
            ctx.FailMessage("only tones sweep; noise has no pitch to sweep");
        }
    } else {
        // Zero is refused because the synthesizer divides by the cycle count when it fits a looped
        // tone, and a tone at 0 Hz without a sweep has no cycles.
        auto pitch = [](float v) { return v > 0 && InRange(v, 0, SoundRecipe::kMaxFrequency); };
        Read(j, "frequency", layer.frequency, ctx, "a frequency in Hz above 0 and up to 20000", pitch);
        Read(j, "sweepTo", layer.sweepTo, ctx, "a frequency in Hz above 0 and up to 20000", pitch);
    }
    Read(j, "volume", layer.volume, ctx, "a volume from 0 to 1", [](float v) { return InRange(v, 0, 1); });
    // Must be read before "duration", whose check uses layer.start. A start equal to the sound's
    // end is refused, as nothing would be left to play.
    Read(j, "start", layer.start, ctx, "a start time in seconds within the sound",
         [&](float v) { return InRange(v, 0, recipe.duration) && v < recipe.duration; });
    // In a sound of 1 s, a layer starting at 0.75 may last 0.25 s plus the slack; 0.3 is refused.
    // The synthesizer cuts off samples past the sound's end, so the slack cannot write beyond the
    // buffer.
    Read(j, "duration", layer.duration, ctx, "a duration in seconds above 0 that ends within the sound",
         [&](float v) { return v > 0 && InRange(v, 0, recipe.duration - layer.start + kSlack); });
    if (auto it = j.find("envelope"); it != j.end()) {
        auto scope = ctx.Push("envelope");
        layer.envelope = ReadEnvelope(*it, ctx);
    } else if (!recipe.loop) {
        // Short fades keep a one-shot from clicking where it starts and stops.
        layer.envelope.attack = 0.002f;
        layer.envelope.release = 0.005f;
    }
    if (auto it = j.find("tremolo"); it != j.end()) {
        auto scope = ctx.Push("tremolo");
        layer.tremolo = ReadTremolo(*it, ctx);
    }
    if (auto it = j.find("seed"); it != j.end()) {
        auto scope = ctx.Push("seed");
        // The scope is already open, so the error points at the "seed" key itself.
        if (!noise) ctx.FailMessage("only noise layers take a seed");
        LoadValue(*it, layer.seed, ctx);
    }
    return layer;
}

}  // namespace

SoundRecipe SoundRecipe::Parse(const nlohmann::json& doc, const std::string& fileName) {
    // The recipe refers to no other asset; the cache only satisfies the context.
    AssetCache noAssets{std::filesystem::path{}};
    LoadContext ctx(fileName, noAssets);
    if (!doc.is_object()) ctx.Fail("a sound recipe {\"duration\": seconds, \"layers\": [...]}");
    CheckKeys(doc, {"comment", "duration", "volume", "loop", "layers"}, ctx);
    SoundRecipe recipe;
    if (!doc.contains("duration")) ctx.FailMessage("a recipe needs a \"duration\" in seconds");
    Read(doc, "duration", recipe.duration, ctx, "a duration in seconds above 0 and up to 10",
         [](float v) { return v > 0 && InRange(v, 0, kMaxDuration); });
    Read(doc, "volume", recipe.volume, ctx, "a volume from 0 to 1", [](float v) { return InRange(v, 0, 1); });
    // Both bool values are valid, so the range check accepts either.
    Read(doc, "loop", recipe.loop, ctx, "true or false", [](bool) { return true; });
    auto layers = doc.find("layers");
    if (layers == doc.end()) ctx.FailMessage("a recipe needs \"layers\", a list of tones and noises");
    auto scope = ctx.Push("layers");
    // At least one layer is required, and the cap of 32 bounds the rendering work, which grows
    // with layers times samples.
    if (!layers->is_array() || layers->empty() || layers->size() > 32) ctx.Fail("a list of 1 to 32 layers");
    for (size_t i = 0; i < layers->size(); ++i) {
        // Adds the layer's index to the path, so an error tells which layer it is in.
        auto item = ctx.Push(i);
        recipe.layers.push_back(ReadLayer((*layers)[i], recipe, ctx));
    }
    return recipe;
}

SoundRecipe SoundRecipe::FromFile(const std::filesystem::path& file, const std::string& displayName) {
    const std::string name = displayName.empty() ? file.string() : displayName;
    return Parse(SceneParser::ReadJsonFile(file, name), name);
}

int SoundRecipe::SampleCount() const {
    // Rounds instead of truncating because decimals are inexact as floats: 0.7 is stored slightly
    // low and gives about 30869.9995 at 44100 Hz, which must become 30870.
    return static_cast<int>(std::lround(static_cast<double>(duration) * AudioClip::kSampleRate));
}

}  // namespace engine
