#include "apps/linedrive/LineSampler.h"

#include <algorithm>
#include <cmath>

namespace linedrive {

namespace {

// The ground under the car: the body centre rests this high above it.
constexpr float kSpawnHeight = 0.45f;
constexpr int kArcPoints = 10;
// The kinds of the difficulty figure's strokes: Segment to Wall.
constexpr int kRandomKinds = 5;
// A line laid on a surface floats this far above it: the pen may not touch
// the ground, and the line drops onto it once it is a body.
constexpr float kLift = 0.12f;

uint64_t Mix(uint64_t x) {
    // splitmix64: neighbouring indices give unrelated generators.
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

float LevelArea::SurfaceAt(float x) const {
    if (surface.empty() || high.x <= low.x) return spawn.y - kSpawnHeight;
    const float at = (x - low.x) / (high.x - low.x) * static_cast<float>(surface.size());
    const auto i = std::clamp(static_cast<long>(std::floor(at)), 0l, static_cast<long>(surface.size()) - 1);
    return surface[static_cast<size_t>(i)];
}

float LevelArea::SurfaceTop(float x0, float x1) const {
    if (x1 < x0) std::swap(x0, x1);
    float top = std::max(SurfaceAt(x0), SurfaceAt(x1));
    if (surface.empty() || high.x <= low.x) return top;
    const float column = (high.x - low.x) / static_cast<float>(surface.size());
    for (float x = x0; x < x1; x += column) top = std::max(top, SurfaceAt(x));
    return top;
}

std::pair<float, float> LevelArea::TopStretch(float x0, float x1) const {
    if (x1 < x0) std::swap(x0, x1);
    const float top = SurfaceTop(x0, x1);
    if (surface.empty() || high.x <= low.x) return {x0, x1};
    const float column = (high.x - low.x) / static_cast<float>(surface.size());
    float first = x1, last = x0;
    for (float x = x0; x <= x1; x += column)
        if (SurfaceAt(x) >= top - 0.05f) {
            first = std::min(first, x);
            last = std::max(last, x);
        }
    return first <= last ? std::pair{first, last} : std::pair{x0, x1};
}

std::mt19937_64 LineSampler::Generator(uint64_t seed, uint64_t index) {
    return std::mt19937_64(Mix(Mix(seed) ^ index));
}

LineSampler::Stroke LineSampler::Random(std::mt19937_64& rng) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_int_distribution<int> kind(0, kRandomKinds - 1);
    Stroke s;
    s.kind = static_cast<Kind>(kind(rng));
    for (float& u : s.u) u = unit(rng);
    return s;
}

LineSampler::Stroke LineSampler::Search(std::mt19937_64& rng) {
    // Weights of the kinds: spans win most levels (bridges over gaps, lids
    // over holes); free strokes keep the odd level within reach.
    static constexpr std::array<double, static_cast<size_t>(Kind::Count)> kWeights{1, 1, 1, 1, 1, 6, 3, 2, 2, 4};
    std::discrete_distribution<int> kind(kWeights.begin(), kWeights.end());
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Stroke s;
    s.kind = static_cast<Kind>(kind(rng));
    for (float& u : s.u) u = unit(rng);
    return s;
}

LineSampler::Stroke LineSampler::Nudge(const Stroke& stroke, std::mt19937_64& rng, float scale) {
    std::uniform_real_distribution<float> step(-scale, scale);
    Stroke s = stroke;
    for (float& u : s.u) u = std::clamp(u + step(rng), 0.0f, 1.0f);
    return s;
}

std::vector<engine::Vector2> LineSampler::Polyline(const Stroke& s, const LevelArea& a) {
    const auto x = [&](float u) { return Lerp(a.low.x, a.high.x, u); };
    const auto y = [&](float u) { return Lerp(a.low.y, a.high.y, u); };
    const float ground = a.spawn.y - kSpawnHeight;
    const float width = a.high.x - a.low.x, height = a.high.y - a.low.y;
    const auto& u = s.u;
    switch (s.kind) {
        case Kind::Segment: return {{x(u[0]), y(u[1])}, {x(u[2]), y(u[3])}};
        case Kind::Arc: {
            // A quadratic curve from one end to the other, bent through a
            // control point above or below.
            const engine::Vector2 p0{x(u[0] * 0.6f), y(u[1])}, p2{x(0.4f + u[2] * 0.6f), y(u[3])};
            const engine::Vector2 c = (p0 + p2) * 0.5f + engine::Vector2(0, (u[4] - 0.5f) * height);
            std::vector<engine::Vector2> out;
            for (int i = 0; i <= kArcPoints; ++i) {
                const float t = static_cast<float>(i) / kArcPoints;
                out.push_back((1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * c + t * t * p2);
            }
            return out;
        }
        case Kind::Ramp: {
            // From near the ground up to the right.
            const float x0 = x(u[0] * 0.8f), y0 = ground + 0.1f + u[1] * 0.8f;
            const float length = 1.0f + u[2] * width * 0.4f, rise = (u[3] - 0.2f) * height * 0.3f;
            return {{x0, y0}, {x0 + length, y0 + rise}};
        }
        case Kind::Bridge: {
            // Nearly level, at about the height of the road.
            const float x0 = x(u[0] * 0.8f), y0 = ground + (u[1] - 0.3f) * 2.0f;
            const float length = 1.5f + u[2] * width * 0.5f, tilt = (u[3] - 0.5f) * 1.0f;
            return {{x0, y0}, {x0 + length, y0 + tilt}};
        }
        case Kind::Wall: {
            const float x0 = x(u[0]), y0 = ground + (u[1] - 0.2f) * height * 0.5f;
            const float h = 0.8f + u[2] * height * 0.4f;
            return {{x0, y0}, {x0 + (u[3] - 0.5f) * 0.6f, y0 + h}};
        }
        // Heights over a surface are drawn squared: most lines that win lie
        // close on what holds them up.
        case Kind::Span: {
            // From x0 over a length, both ends a little above the highest
            // surface between, each end lifted on its own.
            const float x0 = x(u[0] * 0.9f), x1 = std::min(a.high.x, x0 + 0.8f + u[1] * width * 0.7f);
            const float top = a.SurfaceTop(x0, x1) + kLift;
            return {{x0, top + u[2] * u[2] * 0.8f}, {x1, top + u[3] * u[3] * 0.8f}};
        }
        case Kind::Hump: {
            // Feet on the surface, a level top over the highest point between.
            const float x0 = x(u[0] * 0.9f), x1 = std::min(a.high.x, x0 + 1.5f + u[1] * width * 0.6f);
            const float top = a.SurfaceTop(x0, x1) + kLift + u[2] * u[2] * 1.5f;
            float xa, xb;
            if (u[5] < 0.5f) {
                // The top anywhere along: across the middle of a dip, say.
                const float fa = 0.05f + u[3] * 0.6f, fb = fa + (0.95f - fa) * u[4];
                xa = Lerp(x0, x1, fa);
                xb = Lerp(x0, x1, fb);
            } else {
                // The top over the highest stretch, a block say, and some way
                // beyond it on either side.
                const auto [first, last] = a.TopStretch(x0, x1);
                xa = Lerp(first, x0, 0.1f + u[3] * 0.7f);
                xb = Lerp(last, x1, 0.1f + u[4] * 0.7f);
            }
            return {{x0, a.SurfaceAt(x0) + kLift}, {xa, top}, {xb, top}, {x1, a.SurfaceAt(x1) + kLift}};
        }
        case Kind::StepRamp: {
            // Up from the surface to a height, then on level for a while.
            const float x0 = x(u[0] * 0.85f), x1 = std::min(a.high.x, x0 + 0.8f + u[1] * 3.0f);
            const float y0 = a.SurfaceAt(x0) + kLift,
                        y1 = std::max(y0, a.SurfaceTop(x0, x1) + kLift) + u[2] * u[2] * 1.5f;
            return {{x0, y0}, {x1, y1}, {std::min(a.high.x, x1 + u[3] * 3.0f + 0.2f), y1 + (u[4] - 0.5f) * 0.4f}};
        }
        case Kind::Post: {
            // A wall or a prop standing on the surface, leaning either way.
            const float x0 = x(u[0]), y0 = a.SurfaceAt(x0) + kLift;
            const float h = 0.5f + u[1] * height * 0.5f;
            return {{x0, y0}, {x0 + (u[2] - 0.5f) * 2.0f, y0 + h}};
        }
        case Kind::Rim: {
            // Rim to rim, each end just over the ground under it, whatever
            // hangs or stands between.
            const float x0 = x(u[0] * 0.9f), x1 = std::min(a.high.x, x0 + 0.8f + u[1] * width * 0.7f);
            return {{x0, a.SurfaceAt(x0) + kLift + u[2] * u[2] * 0.6f},
                    {x1, a.SurfaceAt(x1) + kLift + u[3] * u[3] * 0.6f}};
        }
        case Kind::Count: break;
    }
    return {};
}

}  // namespace linedrive
