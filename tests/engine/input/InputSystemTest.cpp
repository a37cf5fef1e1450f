/*
 * Steps a headless runtime under scripted events and checks what the static Input calls report
 * after each step. Play installs a script as the input source, Step advances 1/60 s, and small
 * helpers fold the down, held and up answers into one string to compare with a table. A script's
 * frame 0 is the first step after it is installed, so an event at frame 1 shows after the second
 * step. Input takes no runtime argument and reads the current one, which the last test needs to be
 * absent.
 */
#include "engine/input/InputSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "InputFixture.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class InputSystemTest : public InputFixture {
protected:
    std::string Mouse(int button) {
        return Edges(Input::GetMouseButtonDown(button), Input::GetMouseButton(button), Input::GetMouseButtonUp(button));
    }
    std::string Key(KeyCode key) { return Edges(Input::GetKeyDown(key), Input::GetKey(key), Input::GetKeyUp(key)); }
    std::string Fire1() {
        return Edges(Input::GetButtonDown("Fire1"), Input::GetButton("Fire1"), Input::GetButtonUp("Fire1"));
    }
};

// Position outlives the press, while the touch stays for the release frame as Ended and is gone in
// the next. Rows with no touch carry a filler phase that isn't compared.
TEST_F(InputSystemTest, PointerEdgesPositionAndTouchFollowTheScriptFrameByFrame) {
    Play(ScriptedInput().AddPointerDown(1, 10, 20).AddPointerMove(2, 30, 40).AddPointerUp(4));
    struct Row {
        std::string edges;
        Vector3 position;
        int touches;
        TouchPhase phase;
    };
    const Row expected[] = {
        {"---", {0, 0, 0}, 0, TouchPhase::Canceled},   {"DH-", {10, 20, 0}, 1, TouchPhase::Began},
        {"-H-", {30, 40, 0}, 1, TouchPhase::Moved},    {"-H-", {30, 40, 0}, 1, TouchPhase::Stationary},
        {"--U", {30, 40, 0}, 1, TouchPhase::Ended},  // released where the pointer was
        {"---", {30, 40, 0}, 0, TouchPhase::Canceled},
    };
    for (int frame = 0; frame < 6; ++frame) {
        Step();
        SCOPED_TRACE("frame " + std::to_string(frame));
        const Row& row = expected[frame];
        EXPECT_EQ(Mouse(0), row.edges);
        EXPECT_EQ(Input::GetKey(KeyCode::Mouse0), Input::GetMouseButton(0));
        EXPECT_EQ(Mouse(1), "---") << "the secondary button is its own";
        EXPECT_EQ(Input::mousePosition(), row.position);
        ASSERT_EQ(Input::touchCount(), row.touches);
        if (row.touches) {
            EXPECT_EQ(Input::GetTouch(0).phase, row.phase);
        }
    }
}

// Held describes the end of the frame, so a press released within it reads "D-U": both edges, not
// held. That is why anyKeyDown is true while anyKey is false.
TEST_F(InputSystemTest, PressAndReleaseInOneFrameGiveBothEdgesThenNothing) {
    Play(ScriptedInput()
             .AddPointerDown(1, 5, 5, 1)
             .AddPointerUp(1, 1)
             .AddKeyDown(1, KeyCode::Space)
             .AddKeyUp(1, KeyCode::Space));
    Step();
    Step();
    EXPECT_EQ(Mouse(1), "D-U");
    EXPECT_EQ(Key(KeyCode::Space), "D-U");
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FALSE(Input::anyKey());
    Step();
    EXPECT_EQ(Mouse(1), "---");
    EXPECT_EQ(Key(KeyCode::Space), "---");
    EXPECT_FALSE(Input::anyKeyDown());
}

// Edges come from changes of state: the release at frame 0 changes nothing, and the repeat at
// frame 2 finds the key already held, so it stays "-H-". B checks that another key isn't affected.
TEST_F(InputSystemTest, KeyEdgesIgnoreRepeatsAndStrayReleases) {
    Play(ScriptedInput()
             .AddKeyUp(0, KeyCode::A)  // released before it was ever pressed
             .AddKeyDown(1, KeyCode::A)
             .AddKeyDown(2, KeyCode::A)  // key repeat
             .AddKeyUp(3, KeyCode::A));
    std::vector<std::string> a, b;
    std::vector<bool> any;
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        a.push_back(Key(KeyCode::A));
        b.push_back(Key(KeyCode::B));
        any.push_back(Input::anyKeyDown());
    }
    EXPECT_THAT(a, ElementsAre("---", "DH-", "-H-", "--U", "---"));
    EXPECT_THAT(b, ElementsAre("---", "---", "---", "---", "---"));
    EXPECT_THAT(any, ElementsAre(false, true, false, false, false));
}

// Wheel deltas of one frame add up (0.5 - 0.25 = 0.25, exact in binary, so plain equality works)
// and texts are joined in order; the next frame starts from nothing.
TEST_F(InputSystemTest, WheelAndTextBelongToTheirFrameOnly) {
    Play(ScriptedInput().AddWheel(1, 1.0f).AddWheel(3, 0.5f).AddWheel(3, -0.25f).AddText(3, "1").AddText(3, "2"));
    std::vector<float> wheel;
    std::vector<std::string> text;
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        wheel.push_back(Input::GetAxis("Mouse ScrollWheel"));
        text.push_back(Input::inputString());
    }
    EXPECT_THAT(wheel, ElementsAre(0.0f, 1.0f, 0.0f, 0.25f, 0.0f));
    EXPECT_THAT(text, ElementsAre("", "", "", "12", ""));
}

TEST_F(InputSystemTest, Fire1FollowsMouseButtonZeroAndLeftControl) {
    struct Case {
        const char* name;
        ScriptedInput script;
        std::vector<std::string> fire1;
    };
    const ScriptedInput mouse = ScriptedInput().AddPointerDown(1, 0, 0).AddPointerUp(3);
    const ScriptedInput ctrl = ScriptedInput().AddKeyDown(1, KeyCode::LeftControl).AddKeyUp(3, KeyCode::LeftControl);
    // Both bound inputs overlapping read as one press: down with the first,
    // up with the last.
    const ScriptedInput overlap = ScriptedInput()
                                      .AddKeyDown(1, KeyCode::LeftControl)
                                      .AddPointerDown(2, 0, 0)
                                      .AddKeyUp(3, KeyCode::LeftControl)
                                      .AddPointerUp(4);
    // In the overlap, frame 2 adds no second down and frame 3 no up, because the other input is
    // still held; frame 4 releases the last one.
    const Case cases[] = {
        {"mouse", mouse, {"---", "DH-", "-H-", "--U", "---"}},
        {"left control", ctrl, {"---", "DH-", "-H-", "--U", "---"}},
        {"overlap", overlap, {"---", "DH-", "-H-", "-H-", "--U"}},
        {"right control is not bound",
         ScriptedInput().AddKeyDown(1, KeyCode::RightControl),
         {"---", "---", "---", "---", "---"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh runtime for each case, so no press carries over from the one before. Fire1 must
        // read this one although the fixture's runtime still exists.
        Runtime local(Options());
        local.GetSubsystem<InputSystem>().SetSource(std::make_unique<ScriptedInput>(c.script));
        std::vector<std::string> seen;
        for (size_t frame = 0; frame < c.fire1.size(); ++frame) {
            local.Step(1.0f / 60.0f);
            seen.push_back(Fire1());
        }
        EXPECT_THAT(seen, ElementsAreArray(c.fire1));
    }
}

TEST_F(InputSystemTest, UnknownAxisAndButtonNamesLogOnceAndReadNothing) {
    Debug::SetStderrEnabled(false);
    CaptureSink log;
    // Real wheel and key input is present, so the zero and false below come from the unknown
    // names, not from a quiet frame.
    Play(ScriptedInput().AddWheel(0, 2.0f).AddKeyDown(0, KeyCode::Space));
    Step();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Input::GetAxis("Mouse Wheel"), 0.0f);
        EXPECT_FALSE(Input::GetButtonDown("Fire9"));
    }
    Debug::SetStderrEnabled(true);
    EXPECT_EQ(log.Count("Input axis \"Mouse Wheel\" is not set up"), 1);
    EXPECT_EQ(log.Count("Input button \"Fire9\" is not set up"), 1);
    EXPECT_TRUE(Input::GetButtonDown("Jump")) << "known names still work";
}

TEST_F(InputSystemTest, ScriptFramesCountFromInstallationAndFinishAfterTheLastEvent) {
    // The five steps before the script is installed don't count towards its frames. The source is
    // finished in the third step, the one that delivers the event at frame 2.
    runtime.Run(5, 1.0f / 60.0f);
    Play(ScriptedInput().AddKeyDown(0, KeyCode::Return).AddKeyUp(2, KeyCode::Return));
    EXPECT_FALSE(input.SourceFinished()) << "nothing delivered yet";
    std::vector<std::string> edges;
    std::vector<bool> finished;
    for (int frame = 0; frame < 4; ++frame) {
        Step();
        edges.push_back(Key(KeyCode::Return));
        finished.push_back(input.SourceFinished());
    }
    EXPECT_THAT(edges, ElementsAre("DH-", "-H-", "--U", "---"));
    EXPECT_THAT(finished, ElementsAre(false, false, true, true));
}

// The injected press lands at (100, 200) first and the scripted move then ends at (300, 400); the
// other order would leave the pointer at (100, 200). The delta spans the whole frame from (0, 0),
// not just the move after the press, which would be (200, 200).
TEST_F(InputSystemTest, InjectedEventsApplyAtTheNextFrameBeforeTheSources) {
    Play(ScriptedInput().AddPointerMove(0, 300, 400));
    input.Inject(InputEvent::PointerDown(0, 100, 200));
    EXPECT_EQ(Mouse(0), "---") << "queued, not applied at once";
    Step();
    EXPECT_EQ(Mouse(0), "DH-");
    EXPECT_EQ(Input::mousePosition(), Vector3(300, 400, 0));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(300, 400));
}

// Uses no fixture, since that would create a runtime.
TEST(InputWithoutRuntime, ReadsNothingPressed) {
    ASSERT_FALSE(Runtime::HasCurrent());
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_EQ(Input::mousePosition(), Vector3(0.0f));
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace engine::test
