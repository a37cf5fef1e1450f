// Text entry fields driven by the events the window sends: click to focus,
// typed text, Backspace (with repeat), Return, a press elsewhere; what each
// content type lets through; the placeholder and the caret.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UIProbe.h"

using namespace engine;
using ui_test::Click;
using ui_test::UIProbe;

namespace {

// Screen points (1080 x 1920, scale 1) of the fixture's fields.
const Vector2 kWords{540, 1360}, kDigits{540, 960}, kLocked{540, 560}, kBackdrop{540, 200};
// Frame counts below turn into seconds through this step: 27 frames are 0.45 s, 60 frames are 1 s.
constexpr float kDt = 1.0f / 60.0f;

class Fields : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        ui_test::LoadFixture(rt, "inputfield.json");
        rt.Step(kDt);
        probe = GameObject::Find("Receiver")->GetComponent<UIProbe>();
    }
    // The name is a child of Canvas and must exist with an InputField on it, since the lookup
    // result is dereferenced without a check.
    static InputField& Field(const char* name) {
        return *GameObject::Find(std::string("Canvas/") + name)->GetComponent<InputField>();
    }
    // One text event and one frame per call, so each call that changes the text gives one
    // onValueChanged: "ab" then "c" are recorded as "ab" and "abc".
    void Type(const std::string& utf8) {
        input().Inject(InputEvent::Text(utf8));
        rt.Step(kDt);
    }
    // Down and up arrive in the same frame, so the key is never held long enough to repeat and one
    // call is one press.
    void Key(KeyCode key) {
        input().Inject(InputEvent::KeyDown(key));
        input().Inject(InputEvent::KeyUp(key));
        rt.Step(kDt);
    }
    InputSystem& input() { return rt.GetSubsystem<InputSystem>(); }

    Runtime rt{ui_test::Options()};
    UIProbe* probe = nullptr;
};

}  // namespace

TEST_F(Fields, AClickFocusesTypingAppendsAndAPressElsewhereEndsTheEdit) {
    InputField& words = Field("Words");
    Type("ignored");
    EXPECT_EQ(words.text, "") << "typing reaches no unfocused field";

    Click(rt, kWords);
    EXPECT_TRUE(words.isFocused());
    EXPECT_FALSE(Field("Digits").isFocused());
    Type("ab");
    Type("c");
    EXPECT_EQ(words.text, "abc");
    EXPECT_EQ(words.textComponent->text, "abc") << "the label shows the text";
    EXPECT_EQ(probe->labels, (std::vector<std::string>{"ab", "abc"})) << "onValueChanged with the new text";

    Click(rt, kBackdrop);
    EXPECT_FALSE(words.isFocused());
    EXPECT_EQ(probe->count, 1) << "onEndEdit once";
    Type("d");
    EXPECT_EQ(words.text, "abc");

    // No press on the backdrop comes between these two clicks: focusing the second field is itself
    // what takes the focus from the first.
    Click(rt, kWords);
    Click(rt, kDigits);
    EXPECT_FALSE(words.isFocused()) << "one field at a time";
    EXPECT_TRUE(Field("Digits").isFocused());

    Click(rt, kLocked);
    EXPECT_FALSE(Field("Locked").isFocused()) << "a non-interactable field takes no focus";
}

TEST_F(Fields, IntegerFieldsTakeDigitsBlanksAndOneSignBeforeTheDigits) {
    // Each pair is what is typed and what the field keeps. In "1-2" the minus comes after a digit
    // and is dropped, leaving "12"; in "--5" the first sign is kept and the second dropped.
    // Rejected characters are skipped one by one, so "4.5e" still gives "45".
    const std::pair<const char*, const char*> cases[] = {
        {"12", "12"},          {"-12", "-12"}, {"+7", "+7"}, {" -3 ", " -3 "}, {"1-2", "12"},
        {"--5", "-5"},         {"4.5e", "45"}, {"x", ""},    {"\xd9\xa1", ""},  // an Arabic-Indic digit
        {"1234567", "123456"},                                                  // the field's limit of 6
    };
    Click(rt, kDigits);
    InputField& digits = Field("Digits");
    for (const auto& [typed, kept] : cases) {
        // Emptied before each case, since typing appends and leftovers would count towards the
        // limit and the sign rule. The focus from the single click above is kept.
        digits.SetTextWithoutNotify("");
        Type(typed);
        EXPECT_EQ(digits.text, kept) << '"' << typed << '"';
    }
}

TEST_F(Fields, BackspaceErasesWholeCharactersAndRepeatsWhileHeld) {
    Click(rt, kWords);
    InputField& words = Field("Words");
    // Six characters in nine bytes: the accented letter takes two and the euro sign three.
    // Removing a single byte would leave broken UTF-8.
    Type("h\xc3\xa9llo\xe2\x82\xac");  // "héllo€"
    Key(KeyCode::Backspace);
    EXPECT_EQ(words.text, "h\xc3\xa9llo");
    words.SetTextWithoutNotify("abcdefghijklmnopqrstuvwxyz");
    // Sent without a KeyUp, so the key counts as held through the frames that follow. The press
    // itself erases one letter, 26 to 25.
    input().Inject(InputEvent::KeyDown(KeyCode::Backspace));
    rt.Run(27, kDt);  // 0.45 s
    EXPECT_EQ(words.text.size(), 25u) << "one character until the repeat starts at 0.5 s";
    // From 0.5 s to 1 s there is room for about 11 repeats, one every 0.05 s, which leaves 14 of
    // the 25. The bounds allow one either way for where the frames fall.
    rt.Run(33, kDt);  // 1 s
    EXPECT_GE(words.text.size(), 13u);
    EXPECT_LE(words.text.size(), 15u) << "then one every 0.05 s";
    input().Inject(InputEvent::KeyUp(KeyCode::Backspace));
    rt.Step(kDt);
    const size_t left = words.text.size();
    rt.Run(30, kDt);
    EXPECT_EQ(words.text.size(), left) << "released: no more";
    // At most 15 letters are left, so 30 presses go well past the empty text.
    for (int i = 0; i < 30; ++i) Key(KeyCode::Backspace);
    EXPECT_EQ(words.text, "") << "Backspace on an empty field does nothing";
}

TEST_F(Fields, ReturnEndsTheEditThePlaceholderStandsInAndTheCaretBlinksAfterTheText) {
    InputField& words = Field("Words");
    EXPECT_TRUE(words.placeholder->enabled()) << "empty and unfocused";
    EXPECT_FALSE(words.caret->enabled());
    Click(rt, kWords);
    EXPECT_FALSE(words.placeholder->enabled());
    EXPECT_TRUE(words.caret->enabled());
    Vector3 box[4];
    words.textComponent->rectTransform()->GetWorldCorners(box);
    EXPECT_NEAR(words.caret->transform().position().x, box[0].x, 1.0f) << "after no text: at the left edge";
    Type("wide words");
    // The caret is only bounded, not pinned, because its place depends on the width of the drawn
    // letters.
    const float after = words.caret->transform().position().x;
    EXPECT_GT(after, box[0].x + 150.0f) << "after the typed text";
    EXPECT_LT(after, box[0].x + 500.0f);

    // One blink lasts 1 / 0.85 s, shown for its first half.
    rt.Run(36, kDt);  // 0.62 s into the focus
    // A blink of 1.18 s shows the caret for its first 0.59 s, so 0.62 s falls in the hidden half.
    // At 1.28 s the second blink is 0.1 s old and the caret is back.
    EXPECT_FALSE(words.caret->enabled());
    rt.Run(40, kDt);  // 1.28 s
    EXPECT_TRUE(words.caret->enabled());

    Key(KeyCode::Return);
    EXPECT_FALSE(words.isFocused());
    EXPECT_EQ(probe->count, 1) << "onEndEdit";
    EXPECT_FALSE(words.caret->enabled());
    EXPECT_FALSE(words.placeholder->enabled()) << "the field holds text";
}
