#pragma once
// Registers the types of this library that scene files name: boxes, meshes,
// rigid bodies, materials and their enumerations. The app and test fixtures
// call it before loading scenes; calling it again is harmless. It registers the
// types of the libraries it builds on first.

#include "engine/core/Reflection.h"

namespace engine {

void RegisterPhysics3DTypes(TypeRegistry& registry);

}  // namespace engine
