#pragma once
// A one-line text entry control: a click focuses it, typed text (the input
// system's text of each frame, from SDL's text input) is appended, Backspace
// removes the last character (repeating while held), Return or Escape ends
// the edit, and a press anywhere else takes the focus away.
//
// `text` is the value; textComponent shows it, placeholder stands in while
// it is empty and unfocused, and the optional caret graphic blinks after the
// last character while focused. The content type filters what typing can
// add; text set by code is taken as it is. onValueChanged runs after every
// change made by typing, onEndEdit when the focus goes; bindings marked
// "dynamic" receive the text.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Standard: any printable character. IntegerNumber: digits, blanks, and one
// sign before the first digit; the result need not be a number yet (a lone
// "-" while typing), so readers still parse it.
enum class InputContentType { Standard, IntegerNumber };

using InputFieldEvent = UIEvent<std::string>;

class InputField final : public Selectable {
public:
    static constexpr float kRepeatDelay = 0.5f;      // Backspace held this long starts repeating
    static constexpr float kRepeatInterval = 0.05f;  // then removes one character this often

    std::string text;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    Ref<Graphic> caret;
    InputContentType contentType = InputContentType::Standard;
    int characterLimit = 0;        // characters (not bytes); 0: no limit
    float caretBlinkRate = 0.85f;  // blinks per second; 0: steady
    InputFieldEvent onValueChanged;
    InputFieldEvent onEndEdit;

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Replaces the text without running onValueChanged.
    void SetTextWithoutNotify(std::string value);

    // Whether typing `ch` (one UTF-8 character) after `current` is allowed.
    static bool Accepts(InputContentType type, std::string_view current, std::string_view ch);
    static int CharacterCount(std::string_view utf8);

    void OnPointerClick() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Edit();
    bool Type(std::string_view typed);
    bool EraseLast();
    void Show();
    void PlaceCaret() const;

    bool focused_ = false;
    float focusedAt_ = 0;
    float repeatAt_ = 0;
};

}  // namespace engine
