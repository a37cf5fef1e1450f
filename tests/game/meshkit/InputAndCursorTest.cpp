// The input listener's event orders within one frame, and the cursor's
// scaling steps and limits.

#include "engine/input/InputEvent.h"
#include "src/meshkit/common/InputListener.h"
#include "src/meshkit/common/MouseCursorDisplayer.h"
#include "tests/game/meshkit/MeshkitTest.h"

namespace meshkit_test {
namespace {

using engine::InputEvent;
using engine::KeyCode;
using Voxquill::InputListener;
using Voxquill::MouseCursorDisplayer;

// Every event the listener raises is written as a word into one shared list, so a test can compare
// the order across different events and not just how often each one came. The listener is left
// uninitialized here, and each test calls Initialize itself.
class InputListenerTest : public MeshkitTest {
protected:
    InputListenerTest() {
        listener = engine::GameObject::Create("Listener")->AddComponent<InputListener>();
        listener->_changeCursorRadiusUp = KeyCode::UpArrow;
        listener->_changeCursorRadiusDown = KeyCode::DownArrow;
        listener->_removeAllMeshesKeyCode = KeyCode::R;
        listener->_finishDrawingKeyCode = KeyCode::Return;
        listener->_cursorRadiusScalingPower = 0.25f;
        // Each handler keeps its own copy of this lambda, because the local one is gone once the
        // constructor returns.
        auto note = [this](std::string s) { events.push_back(std::move(s)); };
        listener->PaintStateChange.Add(this, "t", [note](bool b) { note(b ? "paint+" : "paint-"); });
        listener->EraseStateChange.Add(this, "t", [note](bool b) { note(b ? "erase+" : "erase-"); });
        listener->ErasingModeChange.Add(this, "t", [note](bool b) { note(b ? "mode+" : "mode-"); });
        // Five characters are kept, and a minus sign uses up one of them: 0.25 becomes "0.250" and
        // -0.25 becomes "-0.25".
        listener->Scaling.Add(this, "t", [note](float f) { note("scale" + std::to_string(f).substr(0, 5)); });
        listener->DrawFinish.Add(this, "t", [note] { note("finish"); });
        listener->RemoveAllMeshes.Add(this, "t", [note] { note("removeAll"); });
        listener->CursorPositionChange.Add(this, "t", [note](Vector3) { note("move"); });
    }
    // Injects the whole list before stepping a single frame, so the listener sees all of it at
    // once. The list is cleared first, which also drops anything raised between two runs, for
    // instance by a direct SetErasingMode call.
    std::vector<std::string> Run(const std::vector<InputEvent>& frame) {
        events.clear();
        for (const auto& e : frame) input().Inject(e);
        Frame();
        return events;
    }
    InputListener* listener = nullptr;
    std::vector<std::string> events;
};

// Mouse-up finish is switched on so that the release could raise an event too. The frame mixes
// both buttons, a key and the wheel, and all of them must stay silent.
TEST_F(InputListenerTest, RaisesNothingBeforeInitialize) {
    listener->_isMouseUpFinishDrawMode = true;
    EXPECT_TRUE(Run({InputEvent::PointerDown(0, 50, 50), InputEvent::PointerUp(0), InputEvent::KeyDown(KeyCode::R),
                     InputEvent::Wheel(1), InputEvent::PointerDown(1, 60, 60)})
                    .empty());
}

// The cases share one listener, so each one has to put keys and erase mode back before the next
// begins.
TEST_F(InputListenerTest, EventOrdersWithinOneFrame) {
    struct Case {
        const char* name;
        bool mouseUpFinish;
        bool eraseMode;
        std::vector<InputEvent> frame;
        std::vector<std::string> expected;
    };
    // The expected order is the listener's own, not the order of injection: R goes in before
    // Return, yet "finish" precedes "removeAll", and growing precedes shrinking although the down
    // key came first. The wheel counts by direction only, so -3 gives one step of -0.25, not
    // -0.75.
    const std::vector<Case> cases = {
        {"press and release, mouse-up finish", true, false,
         {InputEvent::PointerDown(0, 50, 50), InputEvent::PointerUp(0)},
         {"paint+", "paint-", "finish"}},
        {"press and release, finish key mode", false, false,
         {InputEvent::PointerDown(0, 50, 50), InputEvent::PointerUp(0)},
         {"paint+", "paint-"}},
        {"an erase stroke pressed and released", true, true,
         {InputEvent::PointerDown(0, 50, 50), InputEvent::PointerUp(0)},
         {"erase+", "paint-", "erase-", "finish"}},
        {"press in erase mode erases", true, true, {InputEvent::PointerDown(0, 50, 50)}, {"erase+"}},
        {"both keys and the wheel", false, false,
         {InputEvent::KeyDown(KeyCode::DownArrow), InputEvent::KeyDown(KeyCode::UpArrow), InputEvent::Wheel(-3)},
         {"scale0.250", "scale-0.25", "scale-0.25"}},
        {"secondary button: mode then erase", false, false, {InputEvent::PointerDown(1, 50, 50)}, {"mode+", "erase+"}},
        {"finish and remove-all keys", false, false,
         {InputEvent::KeyDown(KeyCode::R), InputEvent::KeyDown(KeyCode::Return)},
         {"finish", "removeAll"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener->_isMouseUpFinishDrawMode = c.mouseUpFinish;
        listener->Initialize(camera, 10);
        // Anything this raises is cleared by the settling run below and does not reach the
        // comparison.
        if (c.eraseMode) listener->SetErasingMode(true);
        // Let the first cursor report and any held keys settle.
        Run({InputEvent::PointerMove(50, 50)});
        // The pointer already rests at (50, 50), where the presses land, so no "move" shows up
        // among the expected events.
        EXPECT_EQ(Run(c.frame), c.expected);
        // A key still held would not count as a fresh press in a later case. The events of this
        // frame are ignored.
        Run({InputEvent::KeyUp(KeyCode::R), InputEvent::KeyUp(KeyCode::Return), InputEvent::KeyUp(KeyCode::UpArrow),
             InputEvent::KeyUp(KeyCode::DownArrow), InputEvent::PointerUp(1)});
        listener->SetErasingMode(false);
    }
}

// A move is reported only against an earlier point, so the first frame after Initialize has
// nothing to compare with.
TEST_F(InputListenerTest, ReportsCursorMovesButNotTheFirstFrame) {
    listener->Initialize(camera, 10);
    EXPECT_TRUE(Run({InputEvent::PointerMove(150, 120)}).empty()) << "the first frame only records the point";
    EXPECT_TRUE(Run({}).empty()) << "a pointer that stays put is not reported";
    EXPECT_EQ(Run({InputEvent::PointerMove(160, 120)}), std::vector<std::string>{"move"});
    const Vector3 p = listener->GetMousePosition();
    // The fixture's camera maps pixel (160, 120) to world (160 - 100, 120 - 100), which is (60,
    // 20). The plane's z is the camera's -10 plus the offset of 10.
    EXPECT_NEAR(p.x, 60, 1e-4);
    EXPECT_NEAR(p.y, 20, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4) << "the point lies on the canvas plane";
}

// Checks by round trip: the point found for a pixel must lie on the canvas plane and project back
// to the same pixel. That holds for tilted cameras too, where no simple formula gives the expected
// point.
TEST_F(InputListenerTest, FindsThePointerOnTheCanvasPlaneUnderAnyCamera) {
    struct Case {
        const char* name;
        bool orthographic;
        Vector3 position, euler;
        float canvasZ;
    };
    const std::vector<Case> cases = {
        {"orthographic along z", true, {0, 0, -10}, {0, 0, 0}, 2},
        {"perspective along z", false, {1, 2, -10}, {0, 0, 0}, 2},
        {"perspective tilted down and turned", false, {0, 8, -12}, {30, 10, 0}, 0},
        {"orthographic tilted down", true, {0, 8, -12}, {25, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->orthographic = c.orthographic;
        camera->orthographicSize = 10;
        camera->fieldOfView = 60;
        camera->transform().SetPosition(c.position);
        camera->transform().SetEulerAngles(c.euler);
        // The offset runs along world z from the camera, not along its line of sight. The first
        // case gives 2 - (-10) = 12.
        const float offset = c.canvasZ - c.position.z;
        listener->Initialize(camera, offset);
        // The centre, the upper left and the lower right of the 200x200 screen. The last point
        // also serves the near plane check after the loop.
        for (auto [x, y] : {std::pair{100.0f, 100.0f}, {20.0f, 170.0f}, {185.0f, 30.0f}}) {
            Run({InputEvent::PointerMove(x, y)});
            const Vector3 p = listener->GetMousePosition();
            EXPECT_NEAR(p.z, c.canvasZ, 1e-4) << "on the canvas plane";
            const Vector3 back = camera->WorldToScreenPoint(p);
            EXPECT_NEAR(back.x, x, 1e-2) << "under the pointer";
            EXPECT_NEAR(back.y, y, 1e-2);
            // Only without rotation does the depth along the view equal the offset along world z,
            // so only then can the two points be compared exactly.
            if (c.euler == Vector3{0, 0, 0}) {
                EXPECT_EQ(p, camera->ScreenToWorldPoint({x, y, offset})) << "the view distance rule, exactly";
            }
        }
    }
    // A canvas no farther than the near clip plane: the near clip distance
    // plus the offset.
    camera->orthographic = false;
    camera->transform().SetPosition({0, 0, -10});
    camera->transform().SetEulerAngles({0, 0, 0});
    listener->Initialize(camera, 0.2f);
    // No pointer event was injected since the loop, so the pointer is still at (185, 30).
    EXPECT_EQ(listener->GetMousePosition(), camera->ScreenToWorldPoint({185, 30, camera->nearClipPlane + 0.2f}));
}

// Builds on the listener fixture, so the recording handlers stay subscribed next to the cursor's
// own. The last test counts on this when it checks how many Scaling handlers remain.
class CursorTest : public InputListenerTest {
protected:
    CursorTest() {
        engine::GameObject* go = engine::GameObject::Create("Cursor");
        renderer = go->AddComponent<engine::SpriteRenderer>();
        cursor = go->AddComponent<MouseCursorDisplayer>();
        // The listener, scales and sprites are all assigned before Initialize runs.
        cursor->_inputListener = listener;
        cursor->_cursorStartScale = 1.0f;
        cursor->_cursorMaxScale = 1.2f;
        cursor->_cursorMinScale = 0.5f;
        paint = runtime.assets().Create<engine::Sprite>("paint");
        erase = runtime.assets().Create<engine::Sprite>("erase");
        cursor->_paintCursorSprite = paint;
        cursor->_eraseCursorSprite = erase;
        cursor->Initialize(nullptr);
        listener->Initialize(camera, 10);
    }
    engine::SpriteRenderer* renderer = nullptr;
    MouseCursorDisplayer* cursor = nullptr;
    engine::Sprite* paint = nullptr;
    engine::Sprite* erase = nullptr;
};

TEST_F(CursorTest, GrowsByAddedStepsUntilPastItsLimit) {
    // With a step of 0.15 the radius goes from 1 to 1.15, still under 1.2, so another step is
    // allowed and lands on 1.3. The limit is tested before the step and the result is not clamped.
    listener->_cursorRadiusScalingPower = 0.15f;
    std::vector<float> radii;
    for (int i = 0; i < 3; ++i) {
        Run({InputEvent::KeyDown(KeyCode::UpArrow)});
        // The release makes the next key down a new press, and each press gives one step.
        Run({InputEvent::KeyUp(KeyCode::UpArrow)});
        radii.push_back(cursor->DrawCircleRadius());
    }
    EXPECT_NEAR(radii[0], 1.15f, 1e-5);
    EXPECT_NEAR(radii[1], 1.3f, 1e-5) << "1.15 is past 1.2 only after the step";
    EXPECT_NEAR(radii[2], 1.3f, 1e-5) << "growing past the limit is refused";
    EXPECT_NEAR(cursor->transform().localScale().z, 1.3f, 1e-5);

    cursor->ScaleCursor(0.0f);
    EXPECT_NEAR(cursor->DrawCircleRadius(), 1.3f, 1e-5) << "a zero step changes nothing";
    // Setting the scale directly ignores the limits: 0.4 is accepted although the minimum is 0.5.
    // Only the relative step after it is refused.
    cursor->SetCursorScale(0.4f);
    cursor->ScaleCursor(-0.1f);
    EXPECT_NEAR(cursor->DrawCircleRadius(), 0.4f, 1e-5) << "below the minimum shrinking is refused";
}

TEST_F(CursorTest, FollowsTheCursorAndSwapsSpritesByEraseMode) {
    // Uses up the first frame, which only records the point. The next move is the one the cursor
    // follows, to (130 - 100, 90 - 100).
    Run({InputEvent::PointerMove(110, 100)});
    Run({InputEvent::PointerMove(130, 90)});
    EXPECT_NEAR(cursor->transform().position().x, 30, 1e-4);
    EXPECT_NEAR(cursor->transform().position().y, -10, 1e-4);
    // No frame runs before the check, so the sprite has to change within the call itself.
    listener->SetErasingMode(true);
    EXPECT_EQ(renderer->sprite.get(), erase);
    listener->SetErasingMode(false);
    EXPECT_EQ(renderer->sprite.get(), paint);

    // Releasing leaves the current sprite as it was and drops the subscriptions.
    cursor->Release();
    listener->SetErasingMode(true);
    EXPECT_EQ(renderer->sprite.get(), paint) << "a released cursor no longer listens";
    EXPECT_EQ(listener->Scaling.size(), 1) << "only the test's own handler is left";
}

}  // namespace
}  // namespace meshkit_test
