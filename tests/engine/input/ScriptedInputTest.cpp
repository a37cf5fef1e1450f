/*
 * Checks how input scripts are built, read from JSON and handed out. FromJson and the builder
 * calls must give equal event lists ordered by frame, Poll then releases events as their frames
 * come up, and FromFile adds reading from disk. A malformed script must raise a FileError naming
 * the source, the JSON path and what was expected, which the case table compares word for word;
 * file failures are matched on part of their text.
 */
#include "engine/input/ScriptedInput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/FileError.h"
#include "engine/core/io/JsonReader.h"

namespace engine::test {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Timed = ScriptedInput::TimedEvent;

// Parsing and reading share one try, so a failure of either comes back as text, while an exception
// that isn't a FileError escapes and fails the test. "no error" equals no expected message, so a
// script accepted by mistake shows up as a mismatch.
std::string ErrorOf(const std::string& text) {
    try {
        ScriptedInput::FromJson(JsonReader::Parse(text, "level.json"), "level.json");
    } catch (const FileError& e) {
        return e.what();
    }
    return "no error";
}

TEST(ScriptedInputTest, JsonFormsReadAsTheBuilderWritesThem) {
    // Frame 40 comes first here to prove the sort. The two events of frame 21 must stay down
    // before up, which a sort by frame alone guarantees only if it is stable. A pointer press or
    // release without "button" means button 0.
    const auto script = ScriptedInput::FromJson(json::parse(R"({"events": [
        {"frame": 40, "wheel": 1.5},
        {"frame": 10, "pointer": "down", "x": 540, "y": 960},
        {"frame": 11, "pointer": "move", "x": 560.5, "y": 960},
        {"frame": 20, "pointer": "up"},
        {"frame": 21, "pointer": "down", "x": 1, "y": 2, "button": 1},
        {"frame": 21, "pointer": "up", "x": 3, "y": 4, "button": 1},
        {"frame": 30, "key": "Space", "action": "down"},
        {"frame": 30, "key": "Alpha1", "action": "up"},
        {"frame": 50, "text": "12"}
    ]})"));
    ScriptedInput built;
    // Built already in frame order. The release at frame 21 goes through Add because it carries a
    // position of its own, unlike the one at frame 20.
    built.AddPointerDown(10, 540, 960)
        .AddPointerMove(11, 560.5f, 960)
        .AddPointerUp(20)
        .AddPointerDown(21, 1, 2, 1)
        .Add(21, InputEvent::PointerUp(1, 3, 4))
        .AddKeyDown(30, KeyCode::Space)
        .AddKeyUp(30, KeyCode::Alpha1)
        .AddWheel(40, 1.5f)
        .AddText(50, "12");
    EXPECT_EQ(script.events(), built.events()) << "sorted by frame, same-frame order kept";
    EXPECT_EQ(script.lastFrame(), 50u);
}

TEST(ScriptedInputTest, StrokeExpandsToDownAMovePerPointAndUpAfterTheLast) {
    // Point i falls on frame 100 + 2i: down at 100, moves at 102 and 104. The release comes one
    // interval after the last point, at 100 + 3 * 2 = 106.
    const auto script = ScriptedInput::FromJson(
        json::parse(R"({"events": [{"frame": 100, "stroke": [[0, 0], [10, 5], [20, 0]], "framesPerPoint": 2}]})"));
    EXPECT_THAT(script.events(),
                ElementsAre(Timed{100, InputEvent::PointerDown(0, 0, 0)}, Timed{102, InputEvent::PointerMove(10, 5)},
                            Timed{104, InputEvent::PointerMove(20, 0)}, Timed{106, InputEvent::PointerUp(0)}));

    ScriptedInput built;
    // The return value is the frame of the release, 7 + 1 * 1 = 8, so a caller can place the next
    // event from it.
    EXPECT_EQ(built.AddStroke(7, {{1, 1}}, 1, 1), 8u) << "a single point is a tap lasting framesPerPoint";
    EXPECT_THAT(built.events(),
                ElementsAre(Timed{7, InputEvent::PointerDown(1, 1, 1)}, Timed{8, InputEvent::PointerUp(1)}));
}

TEST(ScriptedInputTest, PollDeliversEachEventOnceAndLateEventsOnTheNextPoll) {
    ScriptedInput script;
    script.AddKeyDown(1, KeyCode::A).AddKeyUp(3, KeyCode::A);
    std::vector<InputEvent> out;
    script.Poll(0, out);
    EXPECT_TRUE(out.empty());
    script.Poll(2, out);  // frames may be skipped; nothing is lost
    EXPECT_THAT(out, ElementsAre(InputEvent::KeyDown(KeyCode::A)));
    // Poll(2) has already gone by, so this press waits for Poll(3), where it comes before the
    // release due at frame 3. Clearing first leaves only that poll's events to compare.
    script.AddKeyDown(1, KeyCode::B);  // its frame has passed
    out.clear();
    script.Poll(3, out);
    EXPECT_THAT(out, ElementsAre(InputEvent::KeyDown(KeyCode::B), InputEvent::KeyUp(KeyCode::A)));
    EXPECT_TRUE(script.Finished(3));
}

TEST(ScriptedInputTest, MalformedScriptsNameTheJsonPathAndWhatWasExpected) {
    struct Case {
        std::string json;
        std::string error;
    };
    std::string deepest;  // the path where 128 levels are exceeded: the stroke and 125 arrays inside it
    // Root object, events array, event and stroke are levels 1 to 4, so 124 arrays inside the
    // stroke reach level 128 and the 125th is the first beyond it. The expected path names that
    // array, not the innermost one.
    for (int i = 0; i < 125; ++i) deepest += "/0";
    // Cases run from the outermost shape inwards: root, event list, frame number, choice of one
    // event kind, then the fields of each kind. The number cases fail at different limits: 1e999
    // doesn't fit a double, while 1e39 and -1e300 do but exceed a float's range of about 3.4e38,
    // so the message can still print them.
    const Case cases[] = {
        {R"([])", "level.json: /: expected an object {\"events\": [...]}, got array"},
        {R"({})", "level.json: /events: expected an array of events, got nothing"},
        {R"({"events": [], "speed": 2})", "level.json: /speed: unknown key \"speed\""},
        {R"({"events": [5]})", "level.json: /events/0: expected an event object, got number"},
        {R"({"events": [{"wheel": 1}]})",
         "level.json: /events/0/frame: expected a frame number (an integer >= 0), got nothing"},
        {R"({"events": [{"frame": "3", "wheel": 1}]})",
         "level.json: /events/0/frame: expected a frame number (an integer >= 0), got string"},
        {R"({"events": [{"frame": -1, "wheel": 1}]})",
         "level.json: /events/0/frame: expected a frame number (an integer >= 0), got number"},
        {R"({"events": [{"frame": 1.5, "wheel": 1}]})",
         "level.json: /events/0/frame: expected a frame number (an integer >= 0), got number"},
        {R"({"events": [{"frame": 1}]})",
         "level.json: /events/0: expected one of the keys \"pointer\", \"key\", \"wheel\", \"text\" or \"stroke\""},
        {R"({"events": [{"frame": 1, "wheel": 1, "text": "a"}]})",
         "level.json: /events/0: an event has one of \"pointer\", \"key\", \"wheel\", \"text\" or \"stroke\", "
         "this one has both \"wheel\" and \"text\""},
        {R"({"events": [{"frame": 1, "wheel": 1, "x": 2}]})", "level.json: /events/0/x: unknown key \"x\""},
        {R"({"events": [{"frame": 1, "pointer": "tap", "x": 1, "y": 1}]})",
         "level.json: /events/0/pointer: expected \"down\", \"up\" or \"move\", got \"tap\""},
        {R"({"events": [{"frame": 1, "pointer": "down", "x": 1}]})",
         "level.json: /events/0/y: expected a screen y in pixels (from the bottom), got nothing"},
        {R"({"events": [{"frame": 1, "pointer": "move", "x": "1", "y": 1}]})",
         "level.json: /events/0/x: expected a screen x in pixels, got string"},
        {R"({"events": [{"frame": 1, "pointer": "down", "x": 1, "y": 1, "button": 3}]})",
         "level.json: /events/0/button: expected a button: 0 (primary), 1 (secondary) or 2 (middle), got number"},
        {R"({"events": [{"frame": 1, "key": "Spacebar", "action": "down"}]})",
         "level.json: /events/0/key: expected a key name such as \"Space\", \"A\" or \"Alpha1\", got \"Spacebar\""},
        {R"({"events": [{"frame": 1, "key": 32, "action": "down"}]})",
         "level.json: /events/0/key: expected a key name such as \"Space\", \"A\" or \"Alpha1\", got number"},
        {R"({"events": [{"frame": 1, "key": "A"}]})",
         "level.json: /events/0/action: expected \"down\" or \"up\", got nothing"},
        {R"({"events": [{"frame": 1, "wheel": "up"}]})",
         "level.json: /events/0/wheel: expected a wheel delta in notches, got string"},
        {R"({"events": [{"frame": 1, "text": 12}]})",
         "level.json: /events/0/text: expected typed text (a string), got number"},
        {R"({"events": [{"frame": 1, "stroke": []}]})",
         "level.json: /events/0/stroke: expected a non-empty array of [x, y] points, got array"},
        {R"({"events": [{"frame": 1, "stroke": [[0, 0], [1, 2, 3]]}]})",
         "level.json: /events/0/stroke/1: expected a point [x, y], got array"},
        {R"({"events": [{"frame": 1, "stroke": [[0, null]]}]})",
         "level.json: /events/0/stroke/0/1: expected a screen y in pixels (from the bottom), got null"},
        {R"({"events": [{"frame": 1, "stroke": [[0, 0]], "framesPerPoint": 0}]})",
         "level.json: /events/0/framesPerPoint: expected frames per point (an integer >= 1), got number"},
        // Numbers a coordinate cannot hold, and nesting no script needs.
        {R"({"events": [{"frame": 1, "pointer": "down", "x": 1e999, "y": 1}]})",
         "level.json: /events/0/x: the number 1e999 is out of range (numbers must be finite)"},
        {R"({"events": [{"frame": 1, "stroke": [[1e39, 0]]}]})",
         "level.json: /events/0/stroke/0/0: expected a screen x in pixels, got 1e+39, which is out of range"},
        {R"({"events": [{"frame": 1, "wheel": -1e300}]})",
         "level.json: /events/0/wheel: expected a wheel delta in notches, got -1e+300, which is out of range"},
        {R"({"events": [{"frame": 1, "stroke": )" + std::string(5000, '[') + std::string(5000, ']') + "}]}",
         "level.json: /events/0/stroke" + deepest + ": nested deeper than 128 levels of arrays and objects"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.json), c.error) << c.json;
}

TEST(ScriptedInputTest, FilesAreReadAndBadFilesNamed) {
    // The path is relative, so the test has to run from the directory that holds tests/.
    const auto script = ScriptedInput::FromFile("tests/engine/input/data/tap-and-type.json");
    EXPECT_EQ(script.events().size(), 6u);
    EXPECT_EQ(script.lastFrame(), 20u);

    // EXPECT_THROW checks only the type, so the inner catch checks the text and throws again to
    // hand the exception on.
    EXPECT_THROW(
        {
            try {
                ScriptedInput::FromFile("tests/engine/input/data/missing.json");
            } catch (const FileError& e) {
                EXPECT_THAT(e.what(), HasSubstr("tests/engine/input/data/missing.json: cannot be read"));
                throw;
            }
        },
        FileError);

    const auto broken = std::filesystem::temp_directory_path() / "ld-input-test-broken.json";
    // The temporary stream is flushed and closed at the end of this statement, so the cut-off JSON
    // is on disk before it is read.
    std::ofstream(broken) << R"({"events": [{"frame": 1,)";
    try {
        ScriptedInput::FromFile(broken);
        // Without this, a read that throws nothing would skip the catch and pass unnoticed.
        ADD_FAILURE() << "a truncated file was accepted";
    } catch (const FileError& e) {
        EXPECT_THAT(e.what(), HasSubstr(broken.string() + ": not valid JSON"));
    }
    std::filesystem::remove(broken);
}

}  // namespace
}  // namespace engine::test
