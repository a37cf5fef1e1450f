/*
 * Translates between key codes and their names through one compile-time table indexed by the
 * code's numeric value, so the enum and the table must keep the same order. KeyCodeName reads the
 * table by index and KeyCodeFromName searches it, while MouseButtonKey works by arithmetic on the
 * enum alone.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {
namespace {

// In enumerator order; KeyCodeName indexes it directly.
// clang-format off
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",
    "Backspace", "Tab", "Return", "Escape", "Space", "Delete",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadPeriod", "KeypadEnter", "KeypadPlus", "KeypadMinus",
    "UpArrow", "DownArrow", "RightArrow", "LeftArrow",
    "Home", "End", "PageUp", "PageDown", "Insert",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Minus", "Equals", "Comma", "Period", "Slash",
    "Mouse0", "Mouse1", "Mouse2",
};
// clang-format on

// A missing or extra name shifts every later one; catch it where it is made.
static_assert(kNames[static_cast<int>(KeyCode::Space)] == "Space");
static_assert(kNames[static_cast<int>(KeyCode::Z)] == "Z");
static_assert(kNames[static_cast<int>(KeyCode::F12)] == "F12");
// Too few names would still compile, with empty entries left at the end, so the last key is
// checked too.
static_assert(kNames[static_cast<int>(KeyCode::Mouse2)] == "Mouse2");

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    const auto i = static_cast<size_t>(key);
    // Count equals the table's size, so it already falls outside and gives "None".
    return i < kNames.size() ? kNames[i] : kNames[0];
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Skipping entry 0 is what keeps "None" from matching.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::optional<KeyCode> MouseButtonKey(int button) {
    if (button < 0 || button >= kMouseButtonCount) return std::nullopt;
    // Needs the mouse enumerators to stay consecutive: button 2 gives Mouse0 + 2, which is Mouse2.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace engine
