// The sprite canvas: layout, the reach rule, the colours after each frame,
// and the grid it hands on.

#include "engine/core/Instantiate.h"
#include "tests/game/meshkit/CanvasFixture.h"

namespace meshkit_test {
namespace {

using Voxquill::SpritePixelDrawer;

class CanvasTest : public CanvasFixture {
protected:
    CanvasTest() {
        // Pixels of side 2 in 4 columns and 3 rows, with the lower left corner at (10, 20) on the
        // plane z = 5. Pixel and Centre have these numbers written in, so all three must change
        // together.
        canvas = Canvas({10, 20, 5}, 2, 4, 3);
        canvas->DrawFinished.Add(this, "t", [this](const ByteGrid& g) { finished.push_back(g); });
        canvas->DrawFinishFailed.Add(this, "t", [this](const std::string& s) { failures.push_back(s); });
    }
    // Pixels are stored row by row with a width of 4: row 1, column 2 is element 1 * 4 + 2 = 6.
    Voxquill::SpritePixel& Pixel(int r, int c) { return *canvas->pixels()[static_cast<size_t>(r * 4 + c)]; }
    // Pixel centre in world space.
    Vector3 Centre(int r, int c) { return {10 + 1 + 2.0f * c, 20 + 1 + 2.0f * r, 5}; }
    SpritePixelDrawer* canvas = nullptr;
    std::vector<ByteGrid> finished;
    std::vector<std::string> failures;
};

TEST_F(CanvasTest, LaysPixelsOutRowByRowFromTheBottomLeft) {
    ASSERT_EQ(canvas->pixels().size(), 12u);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            const Vector3 p = Pixel(r, c).PointPosition();
            EXPECT_EQ(p.x, Centre(r, c).x);
            EXPECT_EQ(p.y, Centre(r, c).y);
            EXPECT_EQ(p.z, 5);
            // The index holds the row in x and the column in y, the reverse of the position's
            // axes.
            EXPECT_EQ(Pixel(r, c).IndexInArray().x, r);
            EXPECT_EQ(Pixel(r, c).IndexInArray().y, c);
            EXPECT_EQ(Pixel(r, c).transform().localScale().x, 2);
        }
    EXPECT_EQ(canvas->pixelsRoot->name, "Pixels");
    EXPECT_EQ(canvas->pixelsRoot->transform().parent(), &canvas->transform());
}

TEST_F(CanvasTest, ReachIsTheBrushRadiusPlusHalfAPixelIn3D) {
    struct Case {
        const char* name;
        Vector3 point;
        float radius;
        int reached;
    };
    // The limit is the radius plus 1, half the pixel side, measured to the pixel's centre. With
    // radius 1 it is 2, so the four neighbours at distance 2 count and the diagonals at about 2.83
    // do not. Point (12, 22) is a corner about 1.41 from the nearest centres, beyond the limit of
    // 1. At z = 6.5 the neighbours are 2.5 away and drop out.
    const std::vector<Case> cases = {
        {"radius 0 at a pixel centre reaches that pixel", Centre(1, 1), 0, 1},
        {"radius 0 near a corner reaches none", {12.0f, 22.0f, 5}, 0, 0},
        {"exactly half a pixel away still reaches", {10.0f, 21.0f, 5}, 0, 1},
        {"radius 1 at a centre reaches the cross of five", Centre(1, 1), 1, 5},
        {"off the canvas plane reaches fewer", {Centre(1, 1).x, Centre(1, 1).y, 6.5f}, 1, 1},
        {"far off the canvas reaches none", {100, 100, 5}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One canvas serves all the cases, so the counts also need each call to clear the
        // highlights left by the one before.
        canvas->HighlightNearPoints(c.point, c.radius);
        int reached = 0;
        for (const auto& p : canvas->pixels()) reached += p->IsHighlighted();
        EXPECT_EQ(reached, c.reached);
    }
}

TEST_F(CanvasTest, ShowsTheColoursOfTheFlagsAfterEachFrame) {
    Frame();
    EXPECT_EQ(Pixel(0, 0).color(), colours->UndetectedColor()) << "the first refresh replaces the template colour";
    canvas->HighlightNearPoints(Centre(0, 0), 0);
    canvas->PaintNearPoints(Centre(0, 1), 0);
    EXPECT_EQ(Pixel(0, 1).color(), colours->PaintedColor()) << "painting shows at once";
    Frame();
    EXPECT_EQ(Pixel(0, 0).color(), colours->DetectedColor());
    canvas->EraseNearPoints(Centre(0, 1), 0);
    EXPECT_EQ(Pixel(0, 1).color(), colours->ErasedColor());
    canvas->HighlightNearPoints(Centre(2, 3), 0);
    Frame();
    EXPECT_EQ(Pixel(0, 1).color(), colours->UndetectedColor()) << "the erased colour lasts until the refresh";
    EXPECT_EQ(Pixel(0, 0).color(), colours->UndetectedColor()) << "the brush moved away";
    EXPECT_EQ(Pixel(2, 3).color(), colours->DetectedColor());

    canvas->Hide();
    canvas->PaintNearPoints(Centre(1, 1), 0);
    EXPECT_FALSE(Pixel(1, 1).IsPainted()) << "a canvas that is not detecting does not paint";
    canvas->HighlightNearPoints(Centre(1, 1), 0);
    EXPECT_TRUE(Pixel(1, 1).IsHighlighted()) << "highlighting runs regardless";
}

TEST_F(CanvasTest, FinishingHandsOnTheGridOrFails) {
    // Nothing is painted yet, so finishing raises the failure event instead of handing on an empty
    // grid.
    canvas->FinishDrawing();
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(failures, std::vector<std::string>{"Created null data"});

    canvas->ClearCanvas();
    canvas->PaintNearPoints(Centre(0, 0), 0);
    canvas->PaintNearPoints(Centre(2, 2), 0);
    canvas->FinishDrawing();
    ASSERT_EQ(finished.size(), 1u);
    // Grid lists the top row first while row 0 is the bottom one, so cell (0, 0) shows in the last
    // string and cell (2, 2) in the first.
    EXPECT_EQ(finished[0], Grid({"..#.", "....", "#..."}));
    EXPECT_FALSE(canvas->isDetectingNow());

    canvas->ClearCanvas();
    for (const auto& p : canvas->pixels()) EXPECT_FALSE(p->IsPainted());
}

TEST_F(CanvasTest, EmptyCanvasesSpawnOnlyTheRootAndAlwaysFail) {
    for (auto [w, h] : {std::pair{0, 3}, std::pair{3, 0}}) {
        auto* empty = Canvas({0, 0, 0}, 1, w, h, "Empty");
        std::vector<std::string> fails;
        empty->DrawFinishFailed.Add(this, "e", [&](const std::string& s) { fails.push_back(s); });
        // A radius of 5 would cover a whole row or column of three unit pixels, so the failure
        // comes from having no pixels and not from a stroke that missed.
        empty->PaintNearPoints({0.5f, 0.5f, 0}, 5);
        empty->FinishDrawing();
        EXPECT_TRUE(empty->pixels().empty());
        EXPECT_EQ(empty->pixelsRoot->transform().childCount(), 0);
        EXPECT_EQ(fails, std::vector<std::string>{"Created null data"});
    }
}

TEST_F(CanvasTest, ReinitialisingLeavesOneFreshGrid) {
    canvas->PaintNearPoints(Centre(0, 0), 0);
    // The size stays 4 by 3, so Pixel still computes valid indices into the new grid.
    canvas->Initialize({2, 4, 3});
    Frame();
    int roots = 0;
    // Counting by name over the scene, not through the canvas's own pointer, makes a root left
    // from the first Initialize show up as 2.
    for (auto* go : engine::AllGameObjects(true)) roots += go->name == "Pixels";
    EXPECT_EQ(roots, 1);
    EXPECT_FALSE(Pixel(0, 0).IsPainted());
}

}  // namespace
}  // namespace meshkit_test
