#pragma once
// Conversions between the engine's glm types and Bullet's (physics-internal).

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <cmath>

#include "engine/core/Math.h"

namespace engine::bullet {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// Bullet's sums over a shape (bounds, inertia, its tree of triangles) stay
// sound for coordinates and sizes well inside this many metres; a shape with a
// point beyond it, or one not finite, is left out instead of reaching Bullet.
inline constexpr float kMaxExtent = 1e5f;
inline bool Usable(const Vector3& v) {
    for (int i = 0; i < 3; ++i)
        if (!(std::abs(v[i]) <= kMaxExtent)) return false;  // also false for NaN
    return true;
}

}  // namespace engine::bullet
