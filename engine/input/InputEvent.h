#pragma once
// One thing the player did, as an input source reports it: a pointer press,
// release or move, a key press or release, a wheel turn, or typed text.
//
// Pointer coordinates are screen pixels with the origin at the bottom-left
// corner and y growing upwards (the convention of Input::mousePosition), so a
// window source flips y once (y = height - windowY) and nothing else converts.
// Button 0 is the primary button (left mouse button, or the first finger),
// 1 the secondary, 2 the middle; other buttons are ignored.

#include <string>

#include "engine/input/KeyCode.h"

namespace engine {

enum class InputEventType { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Wheel, Text };

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    int button = 0;            // pointer down/up
    float x = 0, y = 0;        // pointer events, when hasPosition
    bool hasPosition = false;  // false: a release where the pointer already is
    KeyCode key = KeyCode::None;
    float wheel = 0;   // wheel notches, positive away from the user
    std::string text;  // UTF-8

    static InputEvent PointerDown(int button, float x, float y) {
        return {InputEventType::PointerDown, button, x, y, true, KeyCode::None, 0, {}};
    }
    static InputEvent PointerUp(int button) {
        return {InputEventType::PointerUp, button, 0, 0, false, KeyCode::None, 0, {}};
    }
    static InputEvent PointerUp(int button, float x, float y) {
        return {InputEventType::PointerUp, button, x, y, true, KeyCode::None, 0, {}};
    }
    static InputEvent PointerMove(float x, float y) {
        return {InputEventType::PointerMove, 0, x, y, true, KeyCode::None, 0, {}};
    }
    static InputEvent KeyDown(KeyCode key) { return {InputEventType::KeyDown, 0, 0, 0, false, key, 0, {}}; }
    static InputEvent KeyUp(KeyCode key) { return {InputEventType::KeyUp, 0, 0, 0, false, key, 0, {}}; }
    static InputEvent Wheel(float delta) { return {InputEventType::Wheel, 0, 0, 0, false, KeyCode::None, delta, {}}; }
    static InputEvent Text(std::string utf8) {
        return {InputEventType::Text, 0, 0, 0, false, KeyCode::None, 0, std::move(utf8)};
    }

    bool operator==(const InputEvent&) const = default;
};

}  // namespace engine
