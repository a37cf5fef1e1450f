#pragma once
// Runs the game in a window: real frame time, the window's input, the
// screen size of the window. Returns the process exit status.

#include <functional>

#include "apps/linedrive/AppOptions.h"

namespace engine {
class Runtime;
}

namespace linedrive {

// `setUp` runs once the first scene is loaded, before the first frame.
int RunWindow(const AppOptions& options, const std::function<void(engine::Runtime&)>& setUp = {});

}  // namespace linedrive
