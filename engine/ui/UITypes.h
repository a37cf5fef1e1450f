#pragma once
// Registers the types of this library that scene files name: canvases,
// rectangles, graphics, text, buttons, toggles, input fields and their events.
// The app and test fixtures call it before loading scenes; calling it again is
// harmless. It registers the types of the libraries it builds on first.

#include "engine/core/Reflection.h"

namespace engine {

void RegisterUITypes(TypeRegistry& registry);

}  // namespace engine
