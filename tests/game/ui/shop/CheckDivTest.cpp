// The divisibility checker's scene as the player uses it: click a field,
// type, press the button; R reloads the scene. And the parsing of the
// fields' text on its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/CheckDiv.h"

using namespace engine;

namespace {

// Runs the divisibility scene in a real Runtime and feeds it pointer, key and text events, as a
// player would. Click, Enter and Key inject events and step a frame so that the scene handles
// them; the tests then read the result label and the captured log. The last test calls the parser
// alone, without a scene.
class CheckDivScene : public ::testing::Test {
protected:
    void SetUp() override {
        // A process-wide switch, so TearDown has to turn it back on for the tests that follow.
        Debug::SetStderrEnabled(false);
        rt.LoadSceneNow("scenes/checkdiv.json");
        // One frame passes before the first input arrives.
        rt.Step(kDt);
    }
    void TearDown() override { Debug::SetStderrEnabled(true); }

    static RuntimeOptions Options() {
        RuntimeOptions o;
        o.assetsRoot = std::filesystem::path(LD_SOURCE_ROOT) / "assets";
        o.seed = 5;
        return o;
    }
    // The screen centre of a named object of the canvas.
    static Vector2 CentreOf(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        if (!go) throw std::runtime_error("no object " + path);
        Vector3 c[4];
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        go->GetComponent<RectTransform>()->GetWorldCorners(c);
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    void Click(const std::string& path) {
        const Vector2 p = CentreOf(path);
        // Press and release are both queued before the step, so one frame sees the whole click.
        input().Inject(InputEvent::PointerDown(0, p.x, p.y));
        input().Inject(InputEvent::PointerUp(0, p.x, p.y));
        rt.Step(kDt);
    }
    // Focuses the field, erases what it holds and types `text`.
    void Enter(const std::string& field, const std::string& text) {
        Click(field);
        // The length is read once, before erasing starts, because the text shrinks with each
        // Backspace. Holding "12" takes two key presses and two frames; an empty field takes none.
        for (size_t n = GameObject::Find(field)->GetComponent<InputField>()->text.size(); n > 0; --n)
            Key(KeyCode::Backspace);
        input().Inject(InputEvent::Text(text));
        rt.Step(kDt);
    }
    void Key(KeyCode key) {
        input().Inject(InputEvent::KeyDown(key));
        input().Inject(InputEvent::KeyUp(key));
        rt.Step(kDt);
    }
    InputSystem& input() { return rt.GetSubsystem<InputSystem>(); }
    static Text& Result() { return *GameObject::Find("Canvas/Result")->GetComponent<Text>(); }

    static constexpr float kDt = 1.0f / 60.0f;
    // Declared before the log, so it is built first and destroyed last.
    Runtime rt{Options()};
    CaptureSink log;
};

}  // namespace

TEST_F(CheckDivScene, TheButtonSaysWhetherTheDividendDividesByTheDivisor) {
    struct Case {
        const char* dividend;
        const char* divisor;
        const char* result;
        const char* logged;
    };
    // 13 / 4 leaves 1. A NaN remainder is not equal to 0, so dividing by 0 counts as not
    // divisible, while -0 equals 0 and counts as divisible.
    const Case cases[] = {
        {"12", "4", "Divisible", "Div"},        {"13", "4", "Not Divisible", "Non-Div"},
        {"7", "0", "Not Divisible", "Non-Div"},  // the remainder is NaN
        {"-12", "4", "Divisible", "Div"},        // a remainder of -0
        {"0", "5", "Divisible", "Div"},         {" 15 ", "+5", "Divisible", "Div"},
    };
    for (const Case& c : cases) {
        Enter("Canvas/Number", c.dividend);
        Enter("Canvas/Divisor", c.divisor);
        // Cleared after the typing, so the log holds only what the check itself writes.
        log.Clear();
        Click("Canvas/Check");
        EXPECT_EQ(Result().text, c.result) << c.dividend << " / " << c.divisor;
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.logged}) << c.dividend << " / " << c.divisor;
    }
}

// 12 / 5 leaves 2, which puts "Not Divisible" in the label as the text that must stay.
TEST_F(CheckDivScene, TextThatIsNoNumberLeavesTheResultAndLogsNothing) {
    Enter("Canvas/Number", "12");
    Enter("Canvas/Divisor", "5");
    Click("Canvas/Check");
    ASSERT_EQ(Result().text, "Not Divisible");
    // Reading "" as 0 or "1 2" as 12 would make the first and fourth pairs divisible and change
    // the label. With an empty divisor read as 0 the label would stay the same, so there only the
    // empty log shows that no check ran.
    const std::pair<const char*, const char*> cases[] = {
        {"", "4"}, {"12", ""}, {"-", "4"}, {"1 2", "4"}, {"99999999999", "4"}};
    for (const auto& [dividend, divisor] : cases) {
        Enter("Canvas/Number", dividend);
        Enter("Canvas/Divisor", divisor);
        log.Clear();
        Click("Canvas/Check");
        EXPECT_EQ(Result().text, "Not Divisible") << '"' << dividend << "\" / \"" << divisor << '"';
        EXPECT_EQ(log.Texts(), std::vector<std::string>{});
    }
}

TEST_F(CheckDivScene, RReloadsTheScene) {
    Enter("Canvas/Number", "12");
    Click("Canvas/Check");  // ends the edit
    Key(KeyCode::R);
    // One more frame after the key's own lets the reload take place. The field is then looked up
    // again, because the reload builds new objects.
    rt.Step(kDt);
    EXPECT_EQ(GameObject::Find("Canvas/Number")->GetComponent<InputField>()->text, "");
}

// Blanks are accepted around the number but not inside it or after the sign, and only one sign is
// allowed. The limits are tested on both sides: 2147483647 parses and 2147483648 does not. The
// lowest value is written as -2147483647 - 1 because 2147483648 does not fit an int before the
// minus is applied.
TEST(CheckDivParse, TakesA32BitIntegerWithSignAndBlanks) {
    // clang-format off
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"12", 12},         {"  -12\t", -12},     {"+7", 7},      {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},          {"2147483648", std::nullopt},
        {"", std::nullopt}, {"  ", std::nullopt}, {"1.5", std::nullopt}, {"12a", std::nullopt},
        {"+-3", std::nullopt}, {"- 3", std::nullopt}, {"1 2", std::nullopt},
    };
    // clang-format on
    for (const auto& [text, value] : cases) EXPECT_EQ(CheckDiv::ParseInt(text), value) << '"' << text << '"';
}
