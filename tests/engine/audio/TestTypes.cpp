/*
 * Gives the shared test hook RegisterTestTypes the audio library's types.
 */
#include "tests/support/TestTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/Reflection.h"

void RegisterTestTypes(engine::TypeRegistry& registry) { engine::RegisterAudioTypes(registry); }
