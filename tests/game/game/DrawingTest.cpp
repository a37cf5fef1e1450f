// Line drawing from scripted pointer input: nothing before tap to play, a
// short tap leaves the drawer ready, a stroke of two points becomes a falling
// body and starts the car, protected and too-close points are refused, and
// the drawing sound and its pulse follow the moving finger.

#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "src/feedback/AudioManager.h"
#include "src/game/GameManager.h"
#include "src/game/Line.h"
#include "src/game/LinesDrawer.h"
#include "src/game/PlayerAutoMove.h"
#include "tests/support/GameTestSupport.h"

using namespace engine;
using game_test::GameWorld;

namespace {

// Plays scripted pointer input into the game scene and checks which strokes become lines and what
// a finished line sets in motion. A stroke counts once TapToPlay has pressed the Play button. Each
// accepted position adds a point, and at release a line with fewer than two points is discarded,
// while a longer one gets a dynamic body, disables the drawer and starts the car. The helpers look
// their objects up on every call, so they stay valid when a test starts the scene again.
class Drawing : public ::testing::Test {
protected:
    void SetUp() override { world.Start(); }

    // Clearing the log at the end means that later counts, such as those of "Vibrate", cover the
    // drawing alone.
    void TapToPlay() {
        GameWorld::Find("MainMenu/Play").GetComponent<Button>()->Press();
        world.Frames(1);
        world.log.Clear();
    }

    LinesDrawer& drawer() { return *GameManager::instance->linesDrawer; }
    PlayerAutoMove& car() { return *GameManager::instance->playerMove; }
    std::vector<Line*> lines() { return FindObjectsOfType<Line>(); }

    GameWorld world{"game/game"};
};

}  // namespace

TEST_F(Drawing, NothingIsDrawnBeforeTapToPlayAndAShortTapLeavesTheDrawerReady) {
    world.Stroke({{2.5f, 1.5f}, {3.2f, 1.5f}});
    EXPECT_TRUE(lines().empty()) << "no line while the main menu shows";
    EXPECT_TRUE(drawer().enabled());

    TapToPlay();
    ASSERT_TRUE(GameManager::instance->isInGame);
    // Asserting that the hint is visible here makes the check after the tap show a change, not a
    // starting state.
    ASSERT_TRUE(GameManager::instance->LvlHint->activeSelf()) << "tutorial level: the hint shows at tap to play";
    world.Tap({-2.0f, 1.5f});
    world.Frames(1);
    EXPECT_TRUE(lines().empty()) << "a one-point line is thrown away at release";
    EXPECT_FALSE(AudioManager::instance->IsPlaying("Draw")) << "and its looping sound with it";
    EXPECT_TRUE(drawer().enabled()) << "and the player may draw again";
    EXPECT_FALSE(car().go);
    EXPECT_FALSE(GameManager::instance->LvlHint->activeSelf()) << "beginning a line hides the hint";
}

TEST_F(Drawing, AStrokeOfTwoPointsBecomesADynamicBodyAndStartsTheCar) {
    world.store().SetInt("skipCount", 3);
    TapToPlay();
    // The button has to exist before the stroke, or its absence afterwards would prove nothing.
    ASSERT_TRUE(GameObject::Find("InGame/Skip")) << "offered after three losses";
    world.Stroke({{2.5f, 1.5f}, {3.2f, 1.5f}});

    ASSERT_EQ(lines().size(), 1u);
    Line& line = *lines().front();
    EXPECT_FALSE(drawer().enabled()) << "the drive phase is on";
    EXPECT_TRUE(drawer().canDraw);
    EXPECT_TRUE(car().go);
    EXPECT_TRUE(AudioManager::instance->IsPlaying("Car"));
    EXPECT_FALSE(AudioManager::instance->IsPlaying("Draw"));
    EXPECT_EQ(GameObject::Find("InGame/Skip"), nullptr) << "the skip button goes when the line is finished";
    EXPECT_EQ(GameObject::Find("InGame/Hint"), nullptr) << "no hint can be bought once the car drives";

    EXPECT_EQ(line.gameObject().layer, LayerMask::NameToLayer("CantDrawOver"));
    EXPECT_EQ(line.rigidBody->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(line.transform().parent(), &drawer().transform());
    ASSERT_EQ(line.pointsCount, 2);
    EXPECT_NEAR(line.points[0].x, 2.5f, 1e-3f);
    EXPECT_NEAR(line.points[1].x, 3.2f, 1e-3f);
    EXPECT_EQ(line.edgeCollider->pointCount(), 2);
    EXPECT_FLOAT_EQ(line.edgeCollider->edgeRadius(), 0.15f) << "half the drawn width of 0.3";
    const auto circles = line.GetComponents<CircleCollider2D>();
    // One circle per point rounds the ends and joints of the edge collider, so two points give two
    // circles of the same radius as the edge.
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_FLOAT_EQ(circles[1]->radius(), 0.15f);
    // Collider offsets are local to the body, so this equality means the points are kept in the
    // line's own space and travel with it as it falls.
    EXPECT_EQ(circles[1]->offset(), line.points[1]);
    EXPECT_EQ(line.lineRenderer->positionCount(), 2);
    EXPECT_EQ(line.lineRenderer->GetPosition(1), Vector3(line.points[1], 0.0f));
    EXPECT_FLOAT_EQ(line.lineRenderer->startWidth, 0.3f);
    EXPECT_EQ(line.lineRenderer->colorGradient.Evaluate(0.0f), Color::Red()) << "the selected line colour";

    world.Seconds(0.5f);
    // This is the height of the line's origin, not of the drawn stroke, whose points keep their
    // local coordinates during the fall.
    EXPECT_LT(line.transform().position().y, -0.5f) << "the finished line falls under gravity";

    // The finished line left the drawer disabled, so this stroke is ignored even though it would
    // be long enough.
    world.Stroke({{-2.0f, 1.5f}, {-1.5f, 1.5f}});
    EXPECT_EQ(lines().size(), 1u) << "a second stroke after a finished line draws nothing";
}

TEST_F(Drawing, AStrokeThroughAPointFarOffScreenKeepsThePiecesFloatsCanHold) {
    TapToPlay();
    ScriptedInput script;
    // The middle position lies a billion pixels away, so both segments of the stroke run to a
    // point far outside the level. It is scripted directly because it is given in screen
    // coordinates, whereas the other two are converted from the level.
    script.AddStroke(0, {GameWorld::ScreenOf({2.5f, 1.5f}), {1e9f, 1e9f}, GameWorld::ScreenOf({3.2f, 1.5f})}, 1);
    world.Play(std::move(script));
    world.Seconds(0.5f);  // the finished line falls: Box2D has computed its mass

    ASSERT_EQ(lines().size(), 1u);
    EXPECT_TRUE(world.log.ContainsSubstring("degenerate piece(s) of its outline left out")) << "said once";
    EXPECT_GT(lines().front()->rigidBody->mass(), 0.0f) << "the pieces near the level still make a body";
    EXPECT_TRUE(car().go);
}

TEST_F(Drawing, PointsOverProtectedLayersAndTooCloseToTheLastAreRefused) {
    struct Case {
        const char* name;
        std::vector<Vector2> stroke;
        bool finished;
        float firstX;
    };
    // In the first row the points at x = 0 and 0.5 are refused and those at 2 and 2.6 accepted,
    // which leaves two points with the first at x = 2. In the last row the finger moves 0.1, too
    // little for a second point, so the line is discarded at release.
    const std::vector<Case> cases = {
        {"begins on the protected area and drags out", {{0, 3}, {0.5f, 3}, {2, 3}, {2.6f, 3}}, true, 2.0f},
        {"stays on the protected area", {{0, 3}, {0.5f, 3.2f}}, false, 0},
        {"moves less than the minimum distance", {{2, 1}, {2.1f, 1}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a fresh scene, because a finished line leaves the drawer disabled and the
        // car driving.
        world.Start();
        TapToPlay();
        world.Stroke(c.stroke);
        world.Frames(1);
        EXPECT_EQ(!drawer().enabled(), c.finished);
        EXPECT_EQ(car().go, c.finished);
        // This must be an ASSERT: the checks below call front(), which is undefined on an empty
        // vector.
        ASSERT_EQ(lines().size(), c.finished ? 1u : 0u);
        if (c.finished) {
            EXPECT_EQ(lines().front()->pointsCount, 2);
            EXPECT_NEAR(lines().front()->points.front().x, c.firstX, 1e-3f) << "the line starts outside";
        }
    }
}

TEST_F(Drawing, APressThatBeginsOnAControlDrawsNothingWhereverItMoves) {
    TapToPlay();
    // The button's position already serves as screen coordinates, while positions in the level
    // have to go through ScreenOf.
    const Vector3 corner = GameWorld::Find("HudCanvas/CornerButton").transform().position();
    ScriptedInput script;
    // Slides off the button and on across the level, far enough for a line.
    script.AddStroke(0,
                     {{corner.x, corner.y},
                      {corner.x - 150, corner.y - 150},
                      GameWorld::ScreenOf({-2, 1}),
                      GameWorld::ScreenOf({0, 1})},
                     1);
    world.Play(std::move(script));
    world.Frames(1);
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(drawer().enabled());
    EXPECT_FALSE(car().go);
    EXPECT_FALSE(AudioManager::instance->IsPlaying("Draw"));
}

TEST_F(Drawing, TheDrawingSoundStopsWhileTheFingerRestsAndRestartsWithAPulse) {
    TapToPlay();
    const Vector2 a = GameWorld::ScreenOf({-2, 1}), b = GameWorld::ScreenOf({-1.5f, 1}),
                  c = GameWorld::ScreenOf({-1.5f, 1.5f});
    ScriptedInput script;
    // The finger goes down at frame 0, moves at 1, rests through frames 2 to 4, moves again at 5
    // and lifts at 6. The three positions give three points. The sound starts with a pulse at the
    // first, is still running at the second, and has stopped by the third, which restarts it with
    // another pulse: two in all.
    script.AddPointerDown(0, a.x, a.y).AddPointerMove(1, b.x, b.y).AddPointerMove(5, c.x, c.y).AddPointerUp(6);
    world.Play(std::move(script));
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines().front()->pointsCount, 3);
    EXPECT_EQ(world.log.Count("Vibrate"), 2) << "the first point and the first after the pause";
}
