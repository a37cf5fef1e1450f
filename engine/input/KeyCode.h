#pragma once
// The keys and mouse buttons game code asks about, named as in Unity, and the
// names input scripts use for them.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// clang-format off
enum class KeyCode : uint16_t {
    None,
    Backspace, Tab, Return, Escape, Space, Delete,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod, KeypadEnter, KeypadPlus, KeypadMinus,
    UpArrow, DownArrow, RightArrow, LeftArrow,
    Home, End, PageUp, PageDown, Insert,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Minus, Equals, Comma, Period, Slash,
    // Mouse buttons are keys too: GetKey(KeyCode::Mouse0) == GetMouseButton(0).
    Mouse0, Mouse1, Mouse2,
    Count  // not a key: the number of codes
};
// clang-format on

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);
inline constexpr int kMouseButtonCount = 3;

// The enumerator's name ("Space", "Alpha1", "Mouse0"); "None" for out-of-range values.
std::string_view KeyCodeName(KeyCode key);
// Exact, case-sensitive match of KeyCodeName; "None" and "Count" are not keys.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

// Mouse0 + button for buttons 0..2, nothing otherwise.
std::optional<KeyCode> MouseButtonKey(int button);

}  // namespace engine
