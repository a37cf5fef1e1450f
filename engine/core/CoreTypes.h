#pragma once
// Registers the types of this library that scene files name: the object model's
// own types: objects and transforms. The app and test fixtures call it before
// loading scenes; calling it again is harmless.

#include "engine/core/Reflection.h"

namespace engine {

void RegisterCoreTypes(TypeRegistry& registry);

}  // namespace engine
