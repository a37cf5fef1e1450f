#pragma once
// One finger on the screen as Input::GetTouch reports it. Only the first
// finger exists; it mirrors the primary pointer button.

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f, 0.0f};       // screen pixels, origin bottom-left
    Vector2 deltaPosition{0.0f, 0.0f};  // moved since the previous frame
    // Began on the frame it went down, Ended on the frame it came up (a tap
    // inside one frame reads Ended), else Moved or Stationary.
    TouchPhase phase = TouchPhase::Canceled;
    int tapCount = 1;
};

}  // namespace engine
