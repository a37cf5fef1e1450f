/*
 * Moves world points in place by wind values carried in colours, and registers the settings as
 * named fields. Apply takes the colour of the same index, ApplyAlong reads it from a gradient by
 * distance along the line, and both leave the arithmetic to Displace.
 */
#include "engine/render/WindSway.h"

#include <cmath>

#include "engine/core/TypeBuilder.h"

namespace engine {

LD_RECORD(WindSway) {
    r.Field("enabled", &WindSway::enabled);
    r.Field("direction", &WindSway::direction);
    r.Field("strength", &WindSway::strength);
    r.Field("frequency", &WindSway::frequency);
}

Vector3 WindSway::Displace(const Vector3& world, const Color& wind, float time) const {
    constexpr float kTwoPi = 6.2831855f;
    // With frequency 0.5, time 0.5, r 0.5 and g 0 the bracket is 2.25 turns, so swing is 1 and the
    // point moves by half of strength times alpha along direction.
    const float swing = std::sin(kTwoPi * (frequency * time + 4.0f * (wind.r + wind.g)));
    const float reach = strength * wind.a;
    return world + direction * (reach * wind.r * swing) + Vector3(0, reach * wind.g * std::fabs(swing), 0);
}

void WindSway::Apply(std::vector<Vector3>& worldPoints, const std::vector<Color>& colors, float time) const {
    if (!enabled || colors.size() != worldPoints.size()) return;
    for (size_t i = 0; i < worldPoints.size(); ++i) worldPoints[i] = Displace(worldPoints[i], colors[i], time);
}

void WindSway::ApplyAlong(std::vector<Vector3>& worldPoints, const Gradient& gradient, float time) const {
    if (!enabled || worldPoints.size() < 2) return;
    std::vector<float> along(worldPoints.size(), 0.0f);
    // Lengths are measured in a pass of their own, because the loop below overwrites the points
    // and would distort later distances.
    for (size_t i = 1; i < worldPoints.size(); ++i)
        along[i] = along[i - 1] + glm::length(worldPoints[i] - worldPoints[i - 1]);
    const float total = along.back();
    for (size_t i = 0; i < worldPoints.size(); ++i) {
        // When all points coincide the total is 0, and each takes the gradient's start instead of
        // dividing by zero.
        const float fraction = total > 0 ? along[i] / total : 0.0f;
        worldPoints[i] = Displace(worldPoints[i], gradient.Evaluate(fraction), time);
    }
}

}  // namespace engine
