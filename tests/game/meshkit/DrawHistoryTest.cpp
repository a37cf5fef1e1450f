// The draw history's samples: the first and last cursor points inside the
// canvas area, edges included, sampled once a frame while it listens, and on
// the canvas plane under a tilted perspective camera.

#include <cmath>
#include <optional>

#include "engine/input/InputEvent.h"
#include "src/meshkit/common/DrawHistoryRegister.h"
#include "tests/game/meshkit/MeshkitTest.h"

namespace meshkit_test {
namespace {

using Voxquill::CanvasAreaData;
using Voxquill::DrawHistoryRegister;

class DrawHistoryTest : public MeshkitTest {
protected:
    DrawHistoryTest() { history = engine::GameObject::Create("History")->AddComponent<DrawHistoryRegister>(); }
    // The pointer on each listed world point for one frame, recording from
    // the first point to the last.
    void Record(const std::vector<std::pair<float, float>>& points) {
        MoveTo(points.front().first, points.front().second);
        Frame();
        history->StartListening();
        for (size_t k = 1; k < points.size(); ++k) {
            MoveTo(points[k].first, points[k].second);
            Frame();
        }
        history->FinishListening();
    }
    static CanvasAreaData Area(float left, float right, float bottom, float top) {
        CanvasAreaData a;
        a.LeftestPoint = left;
        a.RightestPoint = right;
        a.DownestPoint = bottom;
        a.UperPoint = top;
        return a;
    }
    DrawHistoryRegister* history = nullptr;
};

// Whether a recorded point has a value at (x, y), or none when expected is.
::testing::AssertionResult At(const std::optional<Vector3>& p, std::optional<std::pair<float, float>> expected) {
    if (!p || !expected) {
        if (p.has_value() == expected.has_value()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << (p ? "a point where none was expected" : "no point");
    }
    if (std::abs(p->x - expected->first) < 1e-4f && std::abs(p->y - expected->second) < 1e-4f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p->x << ", " << p->y << ")";
}

TEST_F(DrawHistoryTest, KeepsTheFirstAndLastPointsInsideTheCanvas) {
    using Point = std::optional<std::pair<float, float>>;
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> stroke;
        Point startInside, finishInside;
    };
    // The canvas spans 0..50 both ways; the fixture's camera maps these
    // edges onto screen pixels exactly.
    const std::vector<Case> cases = {
        {"leaves and comes back", {{-20, 10}, {10, 10}, {60, 10}, {20, 5}, {60, 60}}, {{10, 10}}, {{20, 5}}},
        {"an edge counts as inside", {{0, 50}, {50, 0}, {51, 0}}, {{0, 50}}, {{50, 0}}},
        {"never enters", {{-5, -5}, {-1, 51}, {51, 15}}, std::nullopt, std::nullopt},
    };
    history->Initialize(camera, Area(0, 50, 0, 50));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record(c.stroke);
        EXPECT_TRUE(At(history->StartInCanvasRegionDrawPoint(), c.startInside));
        EXPECT_TRUE(At(history->FinishInCanvasRegionDrawPoint(), c.finishInside));
        EXPECT_TRUE(At(history->StartDrawPoint(), c.stroke.front()));
        EXPECT_TRUE(At(history->FinishDrawPoint(), c.stroke.back()));
        EXPECT_FALSE(history->isCheckingNow());
    }
    // Finishing without a start records the finish point and stops nothing.
    auto* fresh = engine::GameObject::Create("Fresh")->AddComponent<DrawHistoryRegister>();
    fresh->Initialize(camera, Area(0, 50, 0, 50));
    fresh->FinishListening();
    EXPECT_TRUE(At(fresh->FinishDrawPoint(), std::pair{51.0f, 15.0f}));
    EXPECT_FALSE(fresh->StartDrawPoint());
}

TEST_F(DrawHistoryTest, SamplesOnTheCanvasPlaneUnderATiltedPerspectiveCamera) {
    camera->orthographic = false;
    camera->fieldOfView = 60;
    camera->transform().SetPosition({0, 8, -12});
    camera->transform().SetEulerAngles({30, 0, 0});
    // The canvas plane is z = 0, twelve units ahead of the camera's z.
    history->Initialize(camera, Area(-2, 2, 0, 3), 12);
    auto pointerOn = [&](Vector3 world) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        input().Inject(engine::InputEvent::PointerMove(s.x, s.y));
        Frame();
    };
    pointerOn({-5, 1, 0});
    history->StartListening();
    pointerOn({-1, 0.5f, 0});
    pointerOn({1.5f, 2.5f, 0});
    pointerOn({5, 1, 0});
    history->FinishListening();
    ASSERT_TRUE(history->StartInCanvasRegionDrawPoint());
    ASSERT_TRUE(history->FinishInCanvasRegionDrawPoint());
    const Vector3 first = *history->StartInCanvasRegionDrawPoint(), last = *history->FinishInCanvasRegionDrawPoint();
    EXPECT_NEAR(first.x, -1, 1e-3);
    EXPECT_NEAR(first.y, 0.5f, 1e-3);
    EXPECT_NEAR(last.x, 1.5f, 1e-3);
    EXPECT_NEAR(last.y, 2.5f, 1e-3);
    EXPECT_NEAR(history->FinishDrawPoint()->x, 5, 1e-3);
}

}  // namespace
}  // namespace meshkit_test
