/*
 * Each SDL event becomes at most one engine event. Mouse positions arrive in window units and are
 * scaled by the sizes last given to SetSizes, while finger positions arrive as fractions and are
 * multiplied by the pixel size; both have y flipped. Between calls the bridge remembers those
 * sizes and the one finger it follows, so SetSizes has to be called again after a resize.
 */
#include "engine/platform/window/SdlInputBridge.h"

#include <algorithm>

#include "engine/platform/window/SdlKeys.h"

namespace engine {

// The floor of 1 keeps PixelX and PixelY from dividing by zero.
void SdlInputBridge::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    windowW_ = std::max(1, windowWidth);
    windowH_ = std::max(1, windowHeight);
    pixelW_ = std::max(1, pixelWidth);
    pixelH_ = std::max(1, pixelHeight);
}

float SdlInputBridge::PixelX(float windowX) const {
    return windowX * static_cast<float>(pixelW_) / static_cast<float>(windowW_);
}

float SdlInputBridge::PixelY(float windowY) const {
    // With a 600 unit window of 1200 pixels, y = 150 becomes 1200 - 300 = 900.
    return static_cast<float>(pixelH_) - windowY * static_cast<float>(pixelH_) / static_cast<float>(windowH_);
}

namespace {
// SDL counts middle before right, the engine right before middle. Extra buttons give -1, which
// Translate drops.
int EngineButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}
}  // namespace

bool SdlInputBridge::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // True though nothing is appended: the event was input, and the finger cases already
            // report the touch.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            out.push_back(InputEvent::PointerMove(PixelX(static_cast<float>(e.motion.x)),
                                                  PixelY(static_cast<float>(e.motion.y))));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            const int b = EngineButton(e.button.button);
            if (b < 0) return true;
            const float x = PixelX(static_cast<float>(e.button.x)), y = PixelY(static_cast<float>(e.button.y));
            out.push_back(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown(b, x, y)
                                                        : InputEvent::PointerUp(b, x, y));
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            float dy = e.wheel.preciseY;
            // A flipped wheel reports the opposite sign, so negating it gives one direction for
            // both settings.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            if (dy != 0) out.push_back(InputEvent::Wheel(dy));
            return true;
        }
        case SDL_FINGERDOWN:
            // A second finger is ignored while the first is down, and does not take over when the
            // first lifts; that needs a new touch.
            if (fingerDown_) return true;
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            // On 1600 by 1200 pixels, a touch at (0.25, 0.25) lands at (400, 900).
            out.push_back(InputEvent::PointerDown(0, e.tfinger.x * static_cast<float>(pixelW_),
                                                  (1.0f - e.tfinger.y) * static_cast<float>(pixelH_)));
            return true;
        case SDL_FINGERMOTION:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) return true;
            out.push_back(InputEvent::PointerMove(e.tfinger.x * static_cast<float>(pixelW_),
                                                  (1.0f - e.tfinger.y) * static_cast<float>(pixelH_)));
            return true;
        case SDL_FINGERUP:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) return true;
            fingerDown_ = false;
            out.push_back(InputEvent::PointerUp(0, e.tfinger.x * static_cast<float>(pixelW_),
                                                (1.0f - e.tfinger.y) * static_cast<float>(pixelH_)));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode k = KeyFromSdl(e.key.keysym.sym);
            if (k == KeyCode::None) return true;
            if (e.type == SDL_KEYDOWN) {
                // A held key gives a single KeyDown; repeats are consumed without an event.
                if (!e.key.repeat) out.push_back(InputEvent::KeyDown(k));
            } else {
                out.push_back(InputEvent::KeyUp(k));
            }
            return true;
        }
        case SDL_TEXTINPUT: out.push_back(InputEvent::Text(e.text.text)); return true;
        default: return false;
    }
}

}  // namespace engine
