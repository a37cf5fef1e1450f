// The border search and where the pivot goes.

#include "src/meshkit/common/BorderDisplayer.h"
#include "src/meshkit/common/PivotDefiner.h"
#include "tests/game/meshkit/MeshkitTest.h"

namespace meshkit_test {
namespace {

using Voxquill::PivotDefiner;
using Voxquill::PivotPosition;
using Pts = std::vector<engine::Vector2>;

// Indices name the edges between cells, not the cells: a cell at column 3, row 2 runs from 3 to 4
// across and from 2 to 3 up. Left and down touches give its lower left corner, right and up
// touches its upper right one.
TEST(PivotDefinerTest, FindsTheBoundingBoxAndTouchPointsOfOneCell) {
    ByteGrid g(4, 5);
    g.at(2, 3) = 1;
    const auto p = PivotDefiner::DefineBorderPoints(g);
    EXPECT_EQ(p.LeftestIndex, 3);
    EXPECT_EQ(p.RightestIndex, 4);
    EXPECT_EQ(p.UpestIndex, 3);
    EXPECT_EQ(p.DownestIndex, 2);
    EXPECT_EQ(p.LeftestTouchIndex, (Pts{{3, 2}}));
    EXPECT_EQ(p.RightestTouchIndex, (Pts{{4, 3}}));
    EXPECT_EQ(p.UpestTouchIndex, (Pts{{4, 3}}));
    EXPECT_EQ(p.DownestTouchIndex, (Pts{{3, 2}}));
}

TEST(PivotDefinerTest, ListsTouchPointsInVisitOrderAndIgnoresOtherValues) {
    // An L with its foot at the bottom, in the upper part of a tall grid.
    const auto p = PivotDefiner::DefineBorderPoints(Grid({"#..", "#..", "###", "...", "..."}));
    EXPECT_EQ(p.DownestIndex, 2);
    EXPECT_EQ(p.LeftestTouchIndex, (Pts{{0, 4}, {0, 3}, {0, 2}})) << "from the top row down";
    EXPECT_EQ(p.DownestTouchIndex, (Pts{{0, 2}, {1, 2}, {2, 2}})) << "from left to right";
    // Only the foot's last cell, at column 2 and row 2, reaches the right border, and its upper
    // right corner is (3, 3).
    EXPECT_EQ(p.RightestTouchIndex, (Pts{{3, 3}}));

    // Here only the value 1 counts as painted, unlike in the mesh builder, where any non-zero byte
    // does.
    ByteGrid only2(2, 3);
    only2.at(1, 1) = 2;
    const auto none = PivotDefiner::DefineBorderPoints(only2);
    // With nothing found the search keeps its starting values: left and down at the grid's width
    // and height, right and up at 1. Left then lies beyond right, so these are not usable bounds.
    EXPECT_EQ(none.LeftestIndex, 3);
    EXPECT_EQ(none.RightestIndex, 1);
    EXPECT_EQ(none.UpestIndex, 1);
    EXPECT_EQ(none.DownestIndex, 2);
    EXPECT_TRUE(none.DownestTouchIndex.empty());
}

class BorderDisplayerTest : public MeshkitTest {
protected:
    // Takes only StartDrawPoint from the passed data; the border points come from the grid.
    Vector3 PivotAt(PivotPosition mode, const ByteGrid& g, Voxquill::PivotsData data = {}) {
        engine::GameObject* mesh = engine::GameObject::Create("Mesh");
        // A mesh away from the origin shows whether the pivot is placed relative to it.
        mesh->transform().SetPosition({10, 20, 3});
        auto* displayer = engine::GameObject::Create("Border")->AddComponent<Voxquill::BorderDisplayer>();
        Voxquill::BorderDisplayerData d;
        d.PivotPosition = mode;
        d.PivotsData = PivotDefiner::DefineBorderPoints(g);
        // Has to follow the border search, whose result overwrites the whole struct.
        d.PivotsData.StartDrawPoint = data.StartDrawPoint;
        d.PixelScale = 2;
        d.SpawnedMesh = mesh;
        engine::GameObject* pivot = displayer->SetPivot(d);
        EXPECT_EQ(pivot->name, "Created Mesh");
        EXPECT_EQ(mesh->transform().parent(), &pivot->transform());
        EXPECT_EQ(mesh->transform().position().x, 10) << "the mesh keeps its world pose";
        return pivot->transform().position();
    }
};

TEST_F(BorderDisplayerTest, PutsThePivotOnTheChosenCorner) {
    ByteGrid g(4, 5);
    g.at(2, 3) = 1;  // spans x 5..7 and y 3..5 around the mesh origin (s = 2)
    struct Case {
        PivotPosition mode;
        float x, y;
    };
    // A border index i lies at the mesh origin plus (i - 1/2) * 2. The upper left corner (3, 3)
    // gives x = 10 + 5 = 15 and y = 20 + 5 = 25.
    for (const Case& c : {Case{PivotPosition::UpperLeft, 15, 25}, Case{PivotPosition::LowerRight, 17, 23},
                          Case{PivotPosition::TouchingDown, 15, 23}, Case{PivotPosition::TouchingUp, 17, 25}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        const Vector3 p = PivotAt(c.mode, g);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.z, 3);
    }
}

TEST_F(BorderDisplayerTest, DrawPointModesUseTheRecordedPointAndKeepZ) {
    Voxquill::PivotsData d;
    // The z of 99 must not come through, as the pivot takes its z from the mesh.
    d.StartDrawPoint = {4, 5, 99};
    const Vector3 p = PivotAt(PivotPosition::StartDrawPoint, Grid({"#"}), d);
    EXPECT_EQ(p, (Vector3{4, 5, 3}));
    const Vector3 never = PivotAt(PivotPosition::StartDrawPoint, Grid({"#"}));
    EXPECT_EQ(never, (Vector3{0, 0, 3})) << "no recorded point: the world origin at the mesh's z";
}

}  // namespace
}  // namespace meshkit_test
