// A drawn line: an edge with a radius on a kinematic body, grown point by
// point with a circle at each point, must be a solid thick line.

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

using engine::Vector2;
using physics2d_test::PhysicsScene;

namespace {

constexpr float kRadius = 0.1f;

// Grows a line the way the drawer does: one frame per point, a circle at
// each point, the whole edge replaced, a protected-area query in between.
void Draw(PhysicsScene& s, const std::string& line, Vector2 from, Vector2 to, int points, bool withCircles) {
    auto& edge = s.Get<engine::EdgeCollider2D>(line);
    std::vector<Vector2> drawn;
    for (int i = 0; i < points; ++i) {
        const Vector2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(points - 1));
        engine::Physics2D::CircleCast(p, kRadius / 3, {0, 0}, 1.0f, engine::LayerMask::GetMask({"CantDrawOver"}));
        drawn.push_back(p);
        if (withCircles) {
            auto* circle = edge.gameObject().AddComponent<engine::CircleCollider2D>();
            circle->SetOffset(p);
            circle->SetRadius(kRadius);
        }
        if (drawn.size() >= 2) edge.SetPoints(drawn);
        s.Steps(1);
    }
}

}  // namespace

TEST(ThickLine, HoldsABoxAndACircleAndCollidesWithAnotherLine) {
    PhysicsScene s("lines.json");
    Draw(s, "LineA", {-6, 0}, {6, 0}, 49, true);
    Draw(s, "LineB", {1, 2}, {5, 2}, 17, false);
    auto& lineB = s.Get<engine::Rigidbody2D>("LineB");
    lineB.SetBodyType(engine::RigidbodyType2D::Dynamic);  // finished: it falls
    EXPECT_EQ(s.Get<engine::EdgeCollider2D>("LineA").shapeCount(), 48) << "one solid piece per segment";
    EXPECT_FLOAT_EQ(lineB.mass(), 1.0f) << "an edge-only line still has its body's mass";
    EXPECT_GT(lineB.inertia(), 0.1f) << "spread along its length";

    s.Steps(150);
    const float top = kRadius;  // line A lies on y = 0
    EXPECT_NEAR(s.Get<engine::Rigidbody2D>("Box").position().y, top + 0.25f, 0.03f) << "the box rests on the line";
    EXPECT_NEAR(s.Get<engine::Rigidbody2D>("Ball").position().y, top + 0.25f, 0.03f) << "so does the circle";
    // Line B's points are at y = 2 in its own coordinates.
    EXPECT_NEAR(lineB.position().y + 2.0f, 2 * kRadius, 0.03f) << "line B lies on line A, thickness on thickness";
    EXPECT_NEAR(lineB.rotation(), 0.0f, 2.0f);
    EXPECT_EQ(s.Get<engine::Rigidbody2D>("LineA").position(), Vector2(0, 0)) << "the kinematic line holds still";
}
