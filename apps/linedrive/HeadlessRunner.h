#pragma once
// Runs the game without a window: fixed frame time, seeded random numbers,
// scripted input. Returns the process exit status.

#include "apps/linedrive/AppOptions.h"

namespace linedrive {

int RunHeadless(const AppOptions& options);

}  // namespace linedrive
