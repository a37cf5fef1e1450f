#pragma once
// Registers the types of the wire kit that scene files name: wire types,
// wires, connectors, connector groups and the wire street's tool. The app
// and test fixtures call it before loading scenes; calling it again is
// harmless. It registers the types of the libraries it builds on first.

namespace engine {
class TypeRegistry;
}

namespace Tethrix {

void RegisterWirekitTypes(engine::TypeRegistry& registry);

}  // namespace Tethrix
