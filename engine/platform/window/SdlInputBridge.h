#pragma once
// Turns SDL's mouse, touch, key, wheel and text events into the engine's
// input events, in screen pixels with the origin at the bottom-left. The
// first finger on the screen acts as the primary pointer; SDL's mouse events
// made up from touches are dropped so a tap counts once.

#include <SDL_events.h>

#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class SdlInputBridge {
public:
    // The window's size in SDL coordinates and its drawable size in pixels.
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    // Appends the events for `event`; false when it is not an input event.
    bool Translate(const SDL_Event& event, std::vector<InputEvent>& out);

private:
    float PixelX(float windowX) const;
    float PixelY(float windowY) const;

    int windowW_ = 1, windowH_ = 1, pixelW_ = 1, pixelH_ = 1;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace engine
