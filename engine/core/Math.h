#pragma once
// Vector, quaternion and matrix types (glm) under the names game code uses,
// plus the few helpers every subsystem needs.

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Integer arithmetic that stops at the ends of the int range instead of
// wrapping (which is undefined): for counters and balances that outside
// input can push to the limits.
int AddSaturated(int a, int b);
int SubtractSaturated(int a, int b);
int MultiplySaturated(int a, int b);
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// Ping-pongs t between 0 and length.
float PingPong(float t, float length);
float Repeat(float t, float length);
float MoveTowards(float current, float target, float maxDelta);
bool Approximately(float a, float b);
int RoundToInt(float v);
int FloorToInt(float v);
int CeilToInt(float v);
}  // namespace Mathf

// Euler angles in degrees, applied z, then x, then y.
Quaternion QuaternionFromEuler(const Vector3& degrees);
Vector3 EulerFromQuaternion(const Quaternion& q);
Quaternion QuaternionAngleAxis(float degrees, const Vector3& axis);
inline Quaternion QuaternionIdentity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistance);
inline Vector3 ToVector3(const Vector2& v, float z = 0.0f) { return {v.x, v.y, z}; }
inline Vector2 ToVector2(const Vector3& v) { return {v.x, v.y}; }

}  // namespace engine
