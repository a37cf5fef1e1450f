#pragma once
// Registers the types of this library that scene files name: the game, its
// props, feedback, screens, camera fitting and ad gateway. The app and test
// fixtures call it before loading scenes; calling it again is harmless. It
// registers the types of the libraries it builds on first.

namespace engine {
class TypeRegistry;
}

void RegisterGameTypes(engine::TypeRegistry& registry);
