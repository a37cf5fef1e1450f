/*
 * Makes the game's own types known to the test runtime's registry.
 */
#include "tests/support/TestTypes.h"

#include "engine/core/Reflection.h"
#include "src/game/GameTypes.h"

void RegisterTestTypes(engine::TypeRegistry& registry) { RegisterGameTypes(registry); }
