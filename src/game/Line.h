#pragma once
// One drawn line: accepted pointer points grow its polyline and its chain of
// collision shapes; kinematic while drawn, a dynamic body once finished.
//
// The points are world positions used unchanged as the object's own
// coordinates, so the line object must sit at the world origin, unrotated
// and unscaled, and its renderer must draw in local space: the picture, the
// colliders and the body then coincide and move together.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class EdgeCollider2D;
class LineRenderer;
class Rigidbody2D;
}  // namespace engine

class Line : public engine::Behaviour {
public:
    // Vibration when a point starts the drawing sound, in milliseconds.
    static constexpr std::int64_t kDrawVibrationMs = 30;

    engine::Ref<engine::LineRenderer> lineRenderer;  // set on the template
    engine::Ref<engine::EdgeCollider2D> edgeCollider;
    engine::Ref<engine::Rigidbody2D> rigidBody;
    std::vector<engine::Vector2> points;
    int pointsCount = 0;
    float pointsMinDistance = 0.1f;
    float circleColliderRadius = 0.0f;

    // Accepts the point unless it is closer than pointsMinDistance to the
    // last one (then the drawing sound stops).
    void AddPoint(engine::Vector2 newPoint);
    engine::Vector2 GetLastPoint() const;
    // false: kinematic, true: dynamic.
    void UsePhysics(bool usePhysics);
    void SetLineColor(const engine::Gradient& colorGradient);
    void SetPointsMinDistance(float distance);
    // Drawn width; the colliders get half of it as radius, so the physical
    // thickness equals the drawn one.
    void SetLineWidth(float width);
};
