/*
 * Implements scalar helpers, saturating int arithmetic, and conversions between Euler angles in
 * degrees and quaternions. The two Euler functions share one rotation order and must be changed
 * together.
 */
#include "engine/core/Math.h"

#include <climits>
#include <cmath>

namespace engine {
namespace Mathf {

// floor rounds down, so negative input wraps upward: Repeat(-1, 3) is -1 + 3 = 2. The clamp
// catches rounding that lands just outside the range.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // PingPong(4, 3): t stays 4 within 0..6, and 3 - |4 - 3| = 2, on the way back.
    return length - std::fabs(t - length);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.001 at 1000; the Epsilon term keeps it
    // above zero when both are 0.
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

namespace {

// The exact result, pinned to the int range.
int Saturate(long long exact) {
    return exact > INT_MAX ? INT_MAX : (exact < INT_MIN ? INT_MIN : static_cast<int>(exact));
}

}  // namespace

int AddSaturated(int a, int b) { return Saturate(static_cast<long long>(a) + b); }
int SubtractSaturated(int a, int b) { return Saturate(static_cast<long long>(a) - b); }
int MultiplySaturated(int a, int b) { return Saturate(static_cast<long long>(a) * b); }

}  // namespace Mathf

Quaternion QuaternionAngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::normalize(axis));
}

Quaternion QuaternionFromEuler(const Vector3& d) {
    const Quaternion qx = QuaternionAngleAxis(d.x, {1, 0, 0});
    const Quaternion qy = QuaternionAngleAxis(d.y, {0, 1, 0});
    const Quaternion qz = QuaternionAngleAxis(d.z, {0, 0, 1});
    return qy * qx * qz;
}

Vector3 EulerFromQuaternion(const Quaternion& qIn) {
    // Inverse of y * x * z: the rotation matrix R = Ry Rx Rz.
    const Quaternion q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; R(1,2) = -sin(x)
    float sx = -m[2][1];
    // Rounding can push sx just past 1, where asin gives NaN.
    sx = Mathf::Clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis, so z is set to 0 and y
        // takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        // Without this, a tiny negative angle would come out as almost 360 instead of 0.
        if (deg >= 359.9999f) deg = 0.0f;
        return deg;
    };
    return {wrap(x * Mathf::Rad2Deg), wrap(y * Mathf::Rad2Deg), wrap(z * Mathf::Rad2Deg)};
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    // A zero length must not reach the division below, which a negative maxDistance would
    // otherwise allow.
    if (len <= maxDistance || len == 0.0f) return target;
    return current + d / len * maxDistance;
}

Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistance) {
    const Vector2 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDistance || len == 0.0f) return target;
    return current + d / len * maxDistance;
}

}  // namespace engine
