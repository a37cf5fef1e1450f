// Queries against layer masks, as the line drawer uses them to refuse points
// over protected areas.

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"

using engine::LayerMask;
using engine::Vector2;
using physics2d_test::PhysicsScene;

namespace {

std::string HitName(Vector2 at, LayerMask mask) {
    // A zero direction with a distance of 1: an overlap test at the point.
    const engine::RaycastHit2D hit = engine::Physics2D::CircleCast(at, 0.1f, {0, 0}, 1.0f, mask);
    if (!hit) return "";
    EXPECT_EQ(hit.distance, 0.0f);
    return hit.collider->gameObject().name;
}

}  // namespace

TEST(Physics2DQueries, CircleCastWithZeroDirectionFindsOverlapsOnlyOnMaskedLayers) {
    PhysicsScene s("protected_area.json");
    const LayerMask protectedMask = LayerMask::GetMask({"CantDrawOver"});
    const LayerMask defaultMask = LayerMask::GetMask({"Default"});
    struct Case {
        Vector2 at;
        LayerMask mask;
        const char* expected;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, protectedMask, "Protected"},
        {{1.05f, 0.0f}, protectedMask, "Protected"},  // the circle reaches over the edge
        {{1.2f, 0.0f}, protectedMask, ""},
        {{5.0f, 0.0f}, protectedMask, ""},  // a collider on another layer
        {{5.0f, 0.0f}, defaultMask, "Plain"},
        {{0.0f, 0.0f}, defaultMask, ""},
        {{5.0f, 0.0f}, LayerMask::Everything(), "Plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitName(c.at, c.mask), c.expected) << "at (" << c.at.x << ", " << c.at.y << ")";

    // Changes made this frame count before any physics step.
    auto* added = engine::GameObject::Create("Added");
    added->layer = LayerMask::NameToLayer("CantDrawOver");
    added->transform().SetPosition({10, 0, 0});
    added->AddComponent<engine::BoxCollider2D>();
    EXPECT_EQ(HitName({10, 0}, protectedMask), "Added");
    s.Get("Protected").transform().SetPosition({0, 20, 0});
    EXPECT_EQ(HitName({0, 0}, protectedMask), "");
    EXPECT_EQ(HitName({0, 20}, protectedMask), "Protected");
}
