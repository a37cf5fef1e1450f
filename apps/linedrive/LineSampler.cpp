#include "apps/linedrive/LineSampler.h"

#include <algorithm>
#include <cmath>

namespace linedrive {

namespace {

// The ground under the car: the body centre rests this high above it.
constexpr float kSpawnHeight = 0.45f;
constexpr int kArcPoints = 10;

uint64_t Mix(uint64_t x) {
    // splitmix64: neighbouring indices give unrelated generators.
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

std::mt19937_64 LineSampler::Generator(uint64_t seed, uint64_t index) {
    return std::mt19937_64(Mix(Mix(seed) ^ index));
}

LineSampler::Stroke LineSampler::Random(std::mt19937_64& rng) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_int_distribution<int> kind(0, static_cast<int>(Kind::Count) - 1);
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
        case Kind::Segment:
            return {{x(u[0]), y(u[1])}, {x(u[2]), y(u[3])}};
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
        case Kind::Count:
            break;
    }
    return {};
}

}  // namespace linedrive
