#include "engine/audio/SoundSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double Fraction(double x) { return x - std::floor(x); }

double Tone(SoundRecipe::Wave wave, double phase) {
    const double x = Fraction(phase);
    switch (wave) {
        case SoundRecipe::Wave::Sine: return std::sin(kTwoPi * x);
        case SoundRecipe::Wave::Square: return x < 0.5 ? 1.0 : -1.0;
        case SoundRecipe::Wave::Saw: return 2.0 * x - 1.0;
        case SoundRecipe::Wave::Triangle: return x < 0.25 ? 4.0 * x : x < 0.75 ? 2.0 - 4.0 * x : 4.0 * x - 4.0;
        case SoundRecipe::Wave::Noise: break;
    }
    return 0.0;
}

double EnvelopeAt(const SoundRecipe::Envelope& e, double t, double length) {
    double level;
    if (t < e.attack) level = t / e.attack;
    else if (t < e.attack + e.decay) level = 1.0 - (1.0 - e.sustain) * (t - e.attack) / e.decay;
    else level = e.sustain;
    // The release multiplies rather than replaces, so it stays continuous even
    // when it overlaps the attack of a very short layer.
    if (e.release > 0 && t > length - e.release) level *= std::max(0.0, (length - t) / e.release);
    return level;
}

// Rounds a rate so that `length` holds a whole number (at least one) of cycles.
double WholeCycles(double rate, double length) {
    if (rate <= 0 || length <= 0) return rate;
    return std::max(1.0, std::round(rate * length)) / length;
}

// xorshift32: tiny, seedable, identical everywhere.
struct Noise {
    explicit Noise(uint32_t seed) : state(seed != 0 ? seed : 0x9E3779B9u) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483647.5 - 1.0;
    }
    uint32_t state;
};

void AddLayer(const SoundRecipe& recipe, const SoundRecipe::Layer& layer, std::vector<float>& out) {
    const double rate = AudioClip::kSampleRate;
    const double length = layer.duration >= 0 ? layer.duration : recipe.duration - layer.start;
    const long first = std::lround(layer.start * rate);
    const long count = std::min<long>(std::lround(length * rate), static_cast<long>(out.size()) - first);
    if (count <= 0) return;

    double f0 = layer.frequency, f1 = layer.EndFrequency(), tremolo = layer.tremolo.rate;
    if (recipe.loop) {
        // Phase runs f0*t + (f1-f0)*t^2/(2L): L*(f0+f1)/2 cycles in all; scale
        // both ends so that is whole and the wave joins itself at the loop point.
        if (layer.wave == SoundRecipe::Wave::Noise) {
            f0 = WholeCycles(f0, length);  // the last held value lasts as long as the others
        } else {
            const double cycles = length * (f0 + f1) / 2.0;
            const double scale = std::max(1.0, std::round(cycles)) / cycles;
            f0 *= scale;
            f1 *= scale;
        }
        tremolo = WholeCycles(tremolo, length);
    }
    Noise noise(layer.seed);
    double held = 0;
    long holdIndex = -1;
    const double gain = static_cast<double>(layer.volume) * recipe.volume;
    for (long i = 0; i < count; ++i) {
        const double t = i / rate;
        double v;
        if (layer.wave == SoundRecipe::Wave::Noise) {
            const long h = f0 > 0 ? static_cast<long>(std::floor(t * f0)) : i;
            if (h != holdIndex) {
                holdIndex = h;
                held = noise.Next();
            }
            v = held;
        } else {
            v = Tone(layer.wave, f0 * t + (f1 - f0) * t * t / (2.0 * length));
        }
        v *= EnvelopeAt(layer.envelope, t, length);
        if (tremolo > 0) v *= 1.0 - layer.tremolo.depth * 0.5 * (1.0 - std::cos(kTwoPi * tremolo * t));
        out[static_cast<size_t>(first + i)] += static_cast<float>(v * gain);
    }
}

}  // namespace

std::vector<float> SoundSynthesizer::Render(const SoundRecipe& recipe) {
    std::vector<float> out(static_cast<size_t>(std::max(0, recipe.SampleCount())), 0.0f);
    for (const auto& layer : recipe.layers) AddLayer(recipe, layer, out);
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

void SoundSynthesizer::RenderInto(const SoundRecipe& recipe, AudioClip& clip) {
    clip.frequency = AudioClip::kSampleRate;
    clip.channels = 1;
    clip.data = Render(recipe);
}

}  // namespace engine
