#pragma once
// Registers the input types that scene files name: key codes, by their
// KeyCode names ("Space", "R", "UpArrow"), so components can take keys as
// scene data. Calling it again is harmless.

namespace engine {

class TypeRegistry;

void RegisterInputTypes(TypeRegistry& registry);

}  // namespace engine
