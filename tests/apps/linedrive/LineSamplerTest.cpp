// The sampler's strokes: the difficulty figure's careless finger draws only
// the free kinds, whatever the solver's kinds, so the figures of a seed stay
// what they were; and the solver's strokes laid on a level rest above its
// surfaces (a line drawn into the ground loses the points inside it), with
// their feet just over the ground they stand on.

#include <gtest/gtest.h>

#include <algorithm>

#include "apps/linedrive/LineSampler.h"

namespace {

using linedrive::LevelArea;
using linedrive::LineSampler;
using Kind = LineSampler::Kind;

// A road at -2 with a dip two columns wide down to -4 and a block up to -1.
LevelArea Road() {
    LevelArea area;
    area.spawn = {-4, -1.55f};
    area.finish = {4, -2};
    area.low = {-5, -5};
    area.high = {5, 5};
    area.surface = {-2, -2, -2, -2, -4, -4, -2, -1, -2, -2};
    return area;
}

}  // namespace

TEST(LineSampler, TheFiguresFingerDrawsTheFreeKindsAlone) {
    for (uint64_t i = 0; i < 500; ++i) {
        auto rng = LineSampler::Generator(1, i);
        EXPECT_LT(LineSampler::Random(rng).kind, Kind::Span) << "stroke " << i;
    }
}

TEST(LineSampler, StrokesLaidOnTheSurfaceRestAboveIt) {
    const LevelArea area = Road();
    EXPECT_EQ(area.SurfaceAt(-0.5f), -4.0f);
    EXPECT_EQ(area.SurfaceTop(-2.5f, 0.5f), -2.0f) << "a span over the dip rests on the road";
    EXPECT_EQ(area.SurfaceTop(-0.5f, 2.5f), -1.0f) << "and one reaching the block on the block";
    int laid = 0;
    for (uint64_t i = 0; i < 400; ++i) {
        auto rng = LineSampler::Generator(2, i);
        const LineSampler::Stroke stroke = LineSampler::Search(rng);
        if (stroke.kind < Kind::Span) continue;
        ++laid;
        const auto line = LineSampler::Polyline(stroke, area);
        ASSERT_GE(line.size(), 2u);
        const float x0 = line.front().x, x1 = line.back().x;
        // Every kind begins just over the surface under its first point or above it.
        EXPECT_GT(line.front().y, area.SurfaceAt(x0) + 0.05f) << "stroke " << i;
        switch (stroke.kind) {
            case Kind::Span:
                for (const auto& p : line) EXPECT_GT(p.y, area.SurfaceTop(x0, x1) + 0.05f) << "stroke " << i;
                break;
            case Kind::Hump:
                EXPECT_NEAR(line.back().y - area.SurfaceAt(x1), line.front().y - area.SurfaceAt(x0), 1e-4f)
                    << "both feet just over the ground, stroke " << i;
                for (size_t k = 1; k + 1 < line.size(); ++k)
                    EXPECT_GT(line[k].y, area.SurfaceTop(x0, x1)) << "over the highest point, stroke " << i;
                break;
            case Kind::Rim:
                EXPECT_GT(line.back().y, area.SurfaceAt(x1) + 0.05f) << "both ends on the ground, stroke " << i;
                break;
            default: break;
        }
        EXPECT_LE(std::max(x0, x1), area.high.x + 1.0f) << "stroke " << i;
    }
    EXPECT_GT(laid, 200) << "the solver's strokes are mostly laid on the level";
}
