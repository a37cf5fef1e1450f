#pragma once
// Registers the types of this library that scene files name: eases, loop types
// and the tween player. The app and test fixtures call it before loading
// scenes; calling it again is harmless. It registers the types of the libraries
// it builds on first.

#include "engine/core/Reflection.h"

namespace engine {

void RegisterTweenTypes(TypeRegistry& registry);

}  // namespace engine
