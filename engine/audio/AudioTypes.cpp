/*
 * Puts the audio types into a type registry, after the core types, and tells the asset cache which
 * function loads an AudioClip from a file.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AssetCache.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

LD_DEFINE_TYPES(DefineAudioTypes, AudioSource);

void RegisterAudioTypes(TypeRegistry& registry) {
    RegisterCoreTypes(registry);
    DefineAudioTypes(registry);
    AssetCache::RegisterLoader(typeid(AudioClip), &AudioClipLoader::LoadFile);
}

}  // namespace engine
