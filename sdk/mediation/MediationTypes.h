#pragma once
// Registers the types of this library that scene files name: the house-ad
// canvas. The app and test fixtures call it before loading scenes; calling it
// again is harmless. It registers the types of the libraries it builds on
// first.

namespace engine {
class TypeRegistry;
}

namespace sdk {

void RegisterMediationTypes(engine::TypeRegistry& registry);

}  // namespace sdk
