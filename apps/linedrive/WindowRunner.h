#pragma once
// Runs the game in a window: real frame time, the window's input, the
// screen size of the window. Returns the process exit status.

#include "apps/linedrive/AppOptions.h"

namespace linedrive {

int RunWindow(const AppOptions& options);

}  // namespace linedrive
