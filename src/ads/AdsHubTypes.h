#pragma once
// Registers the types of this library that scene files name: the SDK hub,
// analytics start-up and the loading splash. The app and test fixtures call it
// before loading scenes; calling it again is harmless. It registers the types
// of the libraries it builds on first.

namespace engine {
class TypeRegistry;
}

void RegisterAdsHubTypes(engine::TypeRegistry& registry);
