#pragma once
// Registers every type the app's scenes name: the game's and the engine's,
// the wire kit's, and the diagnostics of the developer scenes. Calling it
// again is harmless.

namespace linedrive {

void RegisterAppTypes();

}  // namespace linedrive
