#pragma once
// Registers the types of the mesh-drawing kit that scene files name: the
// input listener, cursor, draw history, canvas and its pixels, mesh and
// collider builders, border displayer and controller. The app and test
// fixtures call it before loading scenes; calling it again is harmless. It
// registers the types of the libraries it builds on first.

namespace engine {
class TypeRegistry;
}

namespace Voxquill {

void RegisterMeshkitTypes(engine::TypeRegistry& registry);

}  // namespace Voxquill
