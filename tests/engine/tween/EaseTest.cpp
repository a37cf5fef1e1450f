/*
 * Checks the easing curves through ApplyEase and the names they go by in the enum registry. Two
 * tests walk the whole enum by number, for the end points and for the names; the others pin chosen
 * values and the overshoot of chosen curves. No runtime is needed, since a curve depends only on
 * its kind and the progress passed in.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Reflection.h"

namespace {

using engine::ApplyEase;
using engine::Ease;

// Relies on the enumerators running from 0 without gaps and on InOutBounce being the last. A curve
// added after it would be skipped by both loops that use this count.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_EQ(ApplyEase(e, 0.0f), 0.0f) << "ease " << i;
        EXPECT_EQ(ApplyEase(e, 1.0f), 1.0f) << "ease " << i;
        // Progress outside [0, 1] (a late frame) must not run off the curve.
        EXPECT_EQ(ApplyEase(e, -0.5f), 0.0f) << "ease " << i;
        EXPECT_EQ(ApplyEase(e, 1.5f), 1.0f) << "ease " << i;
        // NaN compares false with every number, so a plain range check would let it through into
        // the animated value.
        EXPECT_EQ(ApplyEase(e, std::nanf("")), 0.0f) << "ease " << i;
    }
}

// InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and at 0.75 it mirrors to 1 - 0.125 = 0.875.
// InBounce at 0.5 is likewise 1 minus OutBounce at 0.5.
TEST(Ease, MidpointsFollowThePennerFormulas) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},  {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Ease, BackAndElasticOvershootInBetween) {
    // Samples 199 inner points. The range starts as 0 to 1, so it widens only when a curve leaves
    // it.
    auto range = [](Ease e) {
        float lo = 0, hi = 1;
        for (int i = 1; i < 200; ++i) {
            const float v = ApplyEase(e, static_cast<float>(i) / 200.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    EXPECT_LT(range(Ease::InOutBack).first, -0.05f);
    EXPECT_GT(range(Ease::InOutBack).second, 1.05f);
    EXPECT_GT(range(Ease::OutBack).second, 1.05f);
    EXPECT_GT(range(Ease::OutElastic).second, 1.1f);
    EXPECT_LT(range(Ease::InElastic).first, -0.1f);
    // The bounces stay inside.
    EXPECT_GE(range(Ease::OutBounce).first, 0.0f);
    EXPECT_LE(range(Ease::OutBounce).second, 1.0f);
}

TEST(Ease, SceneDataNamesEveryCurve) {
    const auto& registry = engine::EnumRegistry::Instance();
    for (int i = 0; i < kEaseCount; ++i) {
        const std::string name = registry.NameOf(typeid(Ease), i);
        // Starts at -1 so that a lookup that writes nothing cannot match a real curve. Two curves
        // sharing a name would also fail here, as the name can lead back to only one number.
        int back = -1;
        ASSERT_TRUE(registry.Lookup(typeid(Ease), name, back)) << "ease " << i << " has no name";
        EXPECT_EQ(back, i) << name;
    }
    int v = -1;
    EXPECT_TRUE(registry.Lookup(typeid(Ease), "OutQuad", v));
    EXPECT_EQ(v, static_cast<int>(Ease::OutQuad));
    EXPECT_TRUE(registry.Lookup(typeid(Ease), "InOutElastic", v));
    EXPECT_EQ(v, static_cast<int>(Ease::InOutElastic));
}

}  // namespace
