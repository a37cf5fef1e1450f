#pragma once
// The engine key for an SDL key, for the keys game code asks about.

#include <SDL_keycode.h>

#include "engine/input/KeyCode.h"

namespace engine {

// KeyCode::None for keys the engine does not name.
KeyCode KeyFromSdl(SDL_Keycode key);

}  // namespace engine
