// Sound recipes: the example recipes render the same samples every time at
// the length they ask for; tones have their pitch, layers their place in
// time, loops join end to start; malformed recipes are named precisely.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/core/FileError.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;
using nlohmann::json;

namespace {

// Takes a recipe the whole way from JSON to samples. A malformed one throws out of here and fails
// the calling test.
std::vector<float> Render(const json& recipe) {
    return SoundSynthesizer::Render(SoundRecipe::Parse(recipe, "test.json"));
}

// Counts the changes between negative and non-negative neighbours in [from, to), with zero taken
// as non-negative. A plain tone changes sign twice a cycle, so 100 Hz over 1 s gives about 200.
// The end is cut to the length of the sound, so the default covers everything from `from` on.
int SignChanges(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    int n = 0;
    to = std::min(to, s.size());
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

// The largest magnitude in [from, to), cut to the length of the sound. An empty range gives 0, the
// same as silence, so check the length where that matters.
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

// Returns the message of the refusal. An accepted recipe gives a text that matches none of the
// expected beginnings, so the caller's comparison fails and shows it.
std::string ErrorOf(const json& recipe) {
    try {
        SoundRecipe::Parse(recipe, "bad.json");
    } catch (const FileError& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(SoundRecipe, ExampleRecipesRenderTheSameSamplesAtTheirLength) {
    const std::string root = std::string(LD_SOURCE_ROOT) + "/assets/sounds/examples/";
    for (const char* name : {"blip.json", "hum-loop.json"}) {
        SCOPED_TRACE(name);
        std::string error;
        // The file is loaded twice so that the two sets of samples can be compared value for
        // value; noise drawn from an unseeded source would differ.
        auto a = AudioClipLoader::LoadFile(root + name, &error);
        auto b = AudioClipLoader::LoadFile(root + name, &error);
        ASSERT_TRUE(a && b) << error;
        const SoundRecipe recipe = SoundRecipe::FromFile(root + name);
        // The length is the duration times the sample rate, rounded to the nearest sample: 0.18 s
        // at 44100 gives 7938.
        EXPECT_EQ(a->samples(), std::lround(recipe.duration * AudioClip::kSampleRate));
        EXPECT_EQ(a->frequency, AudioClip::kSampleRate);
        EXPECT_EQ(a->channels, 1);
        EXPECT_EQ(a->data, b->data) << "synthesis must be deterministic";
        EXPECT_GT(Peak(a->data), 0.1f) << "the recipe makes an audible sound";
        EXPECT_LE(Peak(a->data), 1.0f);
    }
}

TEST(SoundRecipe, TonesHaveTheirPitchAndSweepsTheirMeanPitch) {
    struct Case {
        json layer;
        int cycles;  // over the 1 s sound
    };
    const Case cases[] = {
        {{{"wave", "sine"}, {"frequency", 441}}, 441},
        {{{"wave", "square"}, {"frequency", 100}}, 100},
        {{{"wave", "triangle"}, {"frequency", 250}}, 250},
        {{{"wave", "sine"}, {"frequency", 200}, {"sweepTo", 600}}, 400},
    };
    // The sweep from 200 to 600 Hz averages 400 Hz, so it makes 400 cycles in the second and about
    // 800 sign changes. The tolerance of 3 covers crossings that fall on the first or last sample.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer.dump());
        const auto s = Render({{"duration", 1.0}, {"layers", {c.layer}}});
        ASSERT_EQ(s.size(), 44100u);
        EXPECT_NEAR(SignChanges(s), 2 * c.cycles, 3);
    }
}

TEST(SoundRecipe, LayersSoundOnlyWithinTheirStartAndDuration) {
    const auto s = Render(
        {{"duration", 1.0}, {"layers", {{{"wave", "noise"}, {"start", 0.5}, {"duration", 0.25}, {"volume", 0.5}}}}});
    // The layer sounds from 0.5 s to 0.75 s, samples 22050 to 33075. Outside it the samples must
    // be exactly 0. The loud part is measured a little inside both ends, so a soft start or finish
    // does not matter.
    EXPECT_EQ(Peak(s, 0, 22050), 0.0f);
    EXPECT_GT(Peak(s, 22100, 33000), 0.25f);
    EXPECT_EQ(Peak(s, 33075), 0.0f);
}

TEST(SoundRecipe, ALoopJoinsItsEndToItsStart) {
    // 441.3 Hz and a 7.7 Hz tremolo do not fit a second evenly; a loop must
    // bend them so that the last sample leads smoothly into the first.
    const auto s =
        Render({{"duration", 1.0},
                {"loop", true},
                {"layers", {{{"wave", "sine"}, {"frequency", 441.3}, {"tremolo", {{"rate", 7.7}, {"depth", 0.9}}}}}}});
    // The largest step between neighbours is the measure for the seam: when the loop wraps, the
    // jump from the last sample to the first must be no bigger than one found inside the sound,
    // give or take 1%. A click would stand out as a larger one.
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep * 1.01f);
    // 441.3 cycles become 441, which is 882 sign changes.
    EXPECT_NEAR(SignChanges(s), 2 * 441, 3) << "the pitch moves only as far as the next whole cycle";
}

TEST(SoundRecipe, MalformedRecipesNameTheFileAndThePath) {
    const json sine = {{"wave", "sine"}};
    struct Case {
        json recipe;
        std::string where;
    };
    // Each recipe has one thing wrong, so the place named is not a matter of which check runs
    // first. Layers count from zero. A layer may not outlast the sound: start 0.5 plus duration
    // 0.75 is 1.25 s in a sound of 1 s, and the duration is what gets blamed.
    const Case cases[] = {
        {json::array(), "bad.json: /: expected a sound recipe"},
        {{{"layers", {sine}}}, "bad.json: /: a recipe needs a \"duration\""},
        {{{"duration", -1}, {"layers", {sine}}}, "bad.json: /duration: expected a duration"},
        {{{"duration", 60}, {"layers", {sine}}}, "bad.json: /duration: expected a duration"},
        {{{"duration", 1}, {"layers", json::array()}}, "bad.json: /layers: expected a list of 1 to 32 layers"},
        {{{"duration", 1}, {"layers", {{{"wave", "sawtooth"}}}}}, "bad.json: /layers/0/wave: expected one of sine"},
        {{{"duration", 1}, {"layers", {sine, {{"wave", "sine"}, {"frequency", "high"}}}}},
         "bad.json: /layers/1/frequency: expected a number"},
        {{{"duration", 1}, {"layers", {{{"wave", "sine"}, {"volme", 1}}}}}, "bad.json: /layers/0/volme: unknown key"},
        {{{"duration", 1}, {"layers", {{{"wave", "sine"}, {"start", 0.5}, {"duration", 0.75}}}}},
         "bad.json: /layers/0/duration: expected a duration"},
        {{{"duration", 1}, {"layers", {{{"wave", "noise"}, {"sweepTo", 100}}}}},
         "bad.json: /layers/0/sweepTo: only tones"},
        {{{"duration", 1}, {"layers", {{{"wave", "sine"}, {"envelope", {{"sustain", 2}}}}}}},
         "bad.json: /layers/0/envelope/sustain: expected a level from 0 to 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe.dump());
        const std::string error = ErrorOf(c.recipe);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the expected text. The rest of the wording is left free.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    }
}

TEST(SoundRecipe, ABadRecipeFileFailsTheSceneThatUsesItWithBothPaths) {
    engine::test::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "sounds");
    // The misspelt wave is deliberate: this file is valid JSON with a bad value, while the next
    // one breaks off in the middle of its list.
    std::ofstream(dir.Path() / "sounds/bad.json") << R"({"duration": 1, "layers": [{"wave": "sqaure"}]})";
    std::ofstream(dir.Path() / "sounds/broken.json") << R"({"duration": 1, "layers": [)";

    Debug::SetStderrEnabled(false);
    // The temporary folder serves as the assets folder, so the clip paths in the scene resolve
    // inside it. It is declared before the runtime and therefore outlives it.
    Runtime rt(audio_test::TestOptions(dir.Path()));
    auto sceneWith = [](const char* clip) {
        return json{
            {"objects",
             {{{"name", "Speaker"}, {"components", {{{"type", "AudioSource"}, {"fields", {{"clip", clip}}}}}}}}}};
    };
    try {
        rt.LoadSceneFromJson(sceneWith("sounds/bad.json"), "level.json");
        FAIL() << "the scene loaded with a bad clip";
    } catch (const FileError& e) {
        const std::string what = e.what();
        // The message must lead from the scene's field that names the clip to the place inside the
        // clip's own file, so both paths are looked for.
        EXPECT_NE(what.find("level.json: /objects/0/components/0/fields/clip"), std::string::npos) << what;
        EXPECT_NE(what.find("sounds/bad.json: /layers/0/wave: expected one of"), std::string::npos) << what;
    }
    try {
        // The second argument is the name the error shows, so the message begins with the short
        // path and not the temporary folder.
        SoundRecipe::FromFile(dir.Path() / "sounds/broken.json", "sounds/broken.json");
        FAIL() << "truncated JSON was read";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("sounds/broken.json: not valid JSON", 0), 0u) << e.what();
    }
    Debug::SetStderrEnabled(true);
}
