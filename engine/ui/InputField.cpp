/*
 * Edits a line of UTF-8 text while focused and keeps the label, placeholder and caret in step with
 * it. Each Update runs Edit when focused, then Show. Edit handles loss of focus first, then typing
 * and Backspace, then the keys that end the edit. Activation, deactivation and disabling all
 * change focused_ and call Show, which derives the visible state from focused_ and text.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UISystem.h"

namespace engine {

LD_ENUM(InputContentType,
        {{"Standard", InputContentType::Standard}, {"IntegerNumber", InputContentType::IntegerNumber}});
LD_RECORD(InputFieldEvent) { r.Field("calls", &InputFieldEvent::calls); }

LD_COMPONENT(InputField) {
    t.Base<Selectable>();
    t.Field("text", &InputField::text);
    t.Field("textComponent", &InputField::textComponent);
    t.Field("placeholder", &InputField::placeholder);
    t.Field("caret", &InputField::caret);
    t.Field("contentType", &InputField::contentType);
    t.Field("characterLimit", &InputField::characterLimit);
    t.Field("caretBlinkRate", &InputField::caretBlinkRate);
    t.Field("onValueChanged", &InputField::onValueChanged);
    t.Field("onEndEdit", &InputField::onEndEdit);
    t.Method("ActivateInputField", &InputField::ActivateInputField);
    t.Method("DeactivateInputField", &InputField::DeactivateInputField);
    t.Method("SetTextWithoutNotify", &InputField::SetTextWithoutNotify);
}

namespace {

// UTF-8 continuation bytes have the top bits 10. Counting or stopping at the other bytes therefore
// works in whole characters.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte length of the UTF-8 character starting at `lead` (1 for a stray byte).
size_t SequenceLength(char lead) {
    const auto b = static_cast<unsigned char>(lead);
    if (b >= 0xF0 && b < 0xF8) return 4;
    if (b >= 0xE0) return 3;
    if (b >= 0xC0) return 2;
    return 1;
}

}  // namespace

int InputField::CharacterCount(std::string_view utf8) {
    int n = 0;
    for (char c : utf8)
        if (!IsContinuation(c)) ++n;
    return n;
}

bool InputField::Accepts(InputContentType type, std::string_view current, std::string_view ch) {
    if (ch.empty()) return false;
    const auto lead = static_cast<unsigned char>(ch.front());
    if (lead < 0x20 || lead == 0x7F) return false;  // control characters
    if (type == InputContentType::Standard) return true;
    // Digits, blanks and signs are single bytes, so a longer sequence cannot be one of them.
    if (ch.size() != 1) return false;
    const char c = ch.front();
    if (c >= '0' && c <= '9') return true;
    if (c == ' ') return true;
    // A sign passes only while the text holds nothing but blanks: after "  " a "-" is accepted,
    // after "4" or "-" it is refused.
    if (c == '-' || c == '+') return current.find_first_not_of(' ') == std::string_view::npos;
    return false;
}

void InputField::Start() { Show(); }

void InputField::OnPointerClick() {
    if (IsInteractable()) ActivateInputField();
}

void InputField::ActivateInputField() {
    // Clicking a field that already has focus changes nothing, so the blink phase is not
    // restarted.
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    focusedAt_ = Time::unscaledTime();
    Show();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before onEndEdit runs, so a listener that calls DeactivateInputField again returns
    // at once and the event is not repeated.
    focused_ = false;
    Show();
    onEndEdit.Invoke(text);
}

void InputField::OnDisable() {
    // Hidden with its panel: the edit ends, quietly.
    focused_ = false;
    Show();
}

void InputField::SetTextWithoutNotify(std::string value) {
    text = std::move(value);
    Show();
}

bool InputField::Type(std::string_view typed) {
    bool changed = false;
    for (size_t i = 0; i < typed.size();) {
        // Clamped to the bytes left, so a sequence cut off at the end of the input is not counted
        // past it.
        const size_t n = std::min(SequenceLength(typed[i]), typed.size() - i);
        const std::string_view ch = typed.substr(i, n);
        i += n;
        // Checked before each character: with limit 5 and four characters present, typing "ab"
        // adds only "a". Longer text set by code is not shortened, but nothing more can be typed.
        if (characterLimit > 0 && CharacterCount(text) >= characterLimit) break;
        if (!Accepts(contentType, text, ch)) continue;
        text.append(ch);
        changed = true;
    }
    return changed;
}

bool InputField::EraseLast() {
    if (text.empty()) return false;
    // Walks back from the last byte to the start of its character. For "a" followed by a two-byte
    // letter, end goes from 2 to 1 and "a" remains.
    size_t end = text.size() - 1;
    while (end > 0 && IsContinuation(text[end])) --end;
    text.erase(end);
    return true;
}

void InputField::Update() {
    if (focused_) Edit();
    // Also catches `text` set directly by code.
    Show();
}

void InputField::Edit() {
    InputSystem& input = Runtime::Current().GetSubsystem<InputSystem>();
    // A press elsewhere ends the edit before this frame's typed text is read, so that text is not
    // added. A press on this same control keeps the focus.
    if (input.GetKeyDown(KeyCode::Mouse0)) {
        const UISystem* ui = Runtime::Current().FindSubsystem<UISystem>();
        if (!ui || ui->ControlAt(input.pointerPosition()) != this) {
            DeactivateInputField();
            return;
        }
    }
    // A field that stops being interactable during an edit gives up its focus and still runs
    // onEndEdit.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    bool changed = Type(input.text());
    const float now = Time::unscaledTime();
    if (input.GetKeyDown(KeyCode::Backspace)) {
        // EraseLast comes first in the expression; the other way round, text typed in the same
        // frame would short-circuit the erase.
        changed = EraseLast() || changed;
        repeatAt_ = now + kRepeatDelay;
    } else if (input.GetKey(KeyCode::Backspace) && now + 1e-4f >= repeatAt_) {
        changed = EraseLast() || changed;
        // Advancing from the due time, not from now, keeps the rate steady across frames: a press
        // at 10.0 repeats at 10.5, 10.55, 10.6.
        repeatAt_ += kRepeatInterval;
        if (repeatAt_ < now) repeatAt_ = now + kRepeatInterval;  // after a long frame: no burst
    }
    if (changed) {
        // The label is updated before listeners run, so they find it showing the new text.
        Show();
        onValueChanged.Invoke(text);
    }
    // Handled last, so text typed in the same frame is kept and onValueChanged runs before
    // onEndEdit.
    if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::KeypadEnter) ||
        input.GetKeyDown(KeyCode::Escape))
        DeactivateInputField();
}

void InputField::Show() {
    if (Text* label = textComponent.get(); label && label->text != text) label->text = text;
    if (Graphic* p = placeholder.get()) p->SetEnabled(text.empty() && !focused_);
    Graphic* mark = caret.get();
    if (!mark) return;
    bool visible = focused_;
    // The caret shows for the first half of each period, counted from the moment of focus, so it
    // appears at once. At 0.85 blinks per second that is about 0.59 of 1.18 seconds.
    if (visible && caretBlinkRate > 0) {
        const float period = 1.0f / caretBlinkRate;
        visible = std::fmod(Time::unscaledTime() - focusedAt_, period) < period * 0.5f;
    }
    mark->SetEnabled(visible);
    if (visible) PlaceCaret();
}

void InputField::PlaceCaret() const {
    const Text* label = textComponent.get();
    const RectTransform* box = label ? label->rectTransform() : nullptr;
    if (!box) return;
    Vector3 corners[4];
    box->GetWorldCorners(corners);  // bottom-left, top-left, top-right, bottom-right
    const float left = corners[0].x, right = corners[2].x;
    const float pixelSize =
        std::round(static_cast<float>(label->fontSize) * std::fabs(label->transform().lossyScale().y));
    // Capped at the width of the box, so the caret stays inside it when the text is longer.
    const float width =
        std::min(Runtime::Current().GetSubsystem<UISystem>().textMetrics().LineWidth(text, static_cast<int>(pixelSize)),
                 right - left);
    const int column = static_cast<int>(label->alignment) % 3;  // left, centre, right
    // With left 100, right 300 and width 50 the caret lands at 150, 225 or 300, the end of the
    // text under each alignment.
    const float x = column == 0 ? left + width : column == 1 ? (left + right + width) * 0.5f : right;
    Transform& t = caret->transform();
    t.SetPosition({x, (corners[0].y + corners[1].y) * 0.5f, t.position().z});
}

}  // namespace engine
