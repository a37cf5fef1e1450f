#pragma once
// The input API game code calls, shaped like Unity's Input: static queries on
// the running runtime's InputSystem, valid for the whole frame.
//
// Without a running runtime every query reads "nothing pressed" (0, false).
// Edges and held state follow InputSystem: Down and Up are true for exactly
// one frame each, a tap inside one frame gives both.

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
public:
    // Button 0: left mouse button or the first finger; 1: secondary; 2: middle.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin at the bottom-left corner, y up, z 0.
    static Vector3 mousePosition();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // "Mouse ScrollWheel": wheel notches this frame.
    static float GetAxis(std::string_view name);
    // "Fire1" (mouse button 0 or left control), "Jump", "Submit", "Cancel".
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // Text typed this frame (UTF-8), for text fields.
    static std::string inputString();

    // 1 on frames where the primary button is held or comes up, else 0.
    static int touchCount();
    // Index 0 is the primary pointer; other indices log an error and return
    // a Canceled touch.
    static Touch GetTouch(int index);
};

}  // namespace engine
