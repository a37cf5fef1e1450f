/*
 * Converts colours between floats, bytes and hex text, and evaluates gradients. ToHex goes through
 * Color32, so both share one rounding rule. Gradient colour and alpha come from separate key lists
 * through one shared search, which needs keys in time order; SetKeys sorts them.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cstdio>

namespace engine {

Color Color::Lerp(const Color& x, const Color& y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

bool Color::FromHex(const std::string& hex, Color& out) {
    if (hex.size() != 7 && hex.size() != 9) return false;
    if (hex[0] != '#') return false;
    // Alpha starts at 255, so the six-digit form is opaque.
    unsigned v[4] = {0, 0, 0, 255};
    const int n = static_cast<int>((hex.size() - 1) / 2);
    for (int i = 0; i < n; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = hex[1 + i * 2 + k];
            // Each digit shifts the one before up four bits: "80" gives 8, then 8 * 16 + 0 = 128.
            byte <<= 4;
            if (c >= '0' && c <= '9') byte |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') byte |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') byte |= static_cast<unsigned>(c - 'A' + 10);
            else return false;
        }
        v[i] = byte;
    }
    // Written only once all digits have parsed, so a failure leaves out unchanged.
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

std::string Color::ToHex() const {
    const Color32 c = Color32::From(*this);
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return buf;
}

Color32 Color32::From(const Color& c) {
    // Adding 0.5 rounds to nearest where the cast alone would truncate: 0.5 gives 127.5, then 128.
    auto q = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

namespace {

template <class Key, class Value, class Get, class Mix>
Value EvaluateKeys(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get, Mix mix) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            // Fixed mode takes the key at the end of the interval: with keys at 0 and 1, t = 0.3
            // gives the second.
            if (mode == GradientMode::Fixed) return get(keys[i]);
            const float span = keys[i].time - keys[i - 1].time;
            // With keys at 0.2 and 0.6, t = 0.3 gives u = 0.25.
            const float u = span <= 0 ? 1.0f : (t - keys[i - 1].time) / span;
            return mix(get(keys[i - 1]), get(keys[i]), u);
        }
    }
    return get(keys.back());
}

}  // namespace

Color Gradient::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    Color c = EvaluateKeys(
        colorKeys, t, mode, Color::White(), [](const GradientColorKey& k) { return k.color; },
        [](const Color& a, const Color& b, float u) { return Color::Lerp(a, b, u); });
    // Replaces the alpha from the colour keys, which therefore has no effect.
    c.a = EvaluateKeys(
        alphaKeys, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float u) { return a + (b - a) * u; });
    return c;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    // Stable sorting keeps keys of equal time in the given order, which makes a hard step: the
    // first applies at that time, the last just after it.
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    std::stable_sort(colors.begin(), colors.end(), byTime);
    std::stable_sort(alphas.begin(), alphas.end(), byTime);
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

}  // namespace engine
