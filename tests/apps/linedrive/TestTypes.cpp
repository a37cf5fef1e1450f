/*
 * Fills a type registry with the game's types and then the engine's diagnostics types.
 */
#include "tests/support/TestTypes.h"

#include "engine/core/Reflection.h"
#include "engine/diagnostics/DiagnosticsTypes.h"
#include "src/game/GameTypes.h"

void RegisterTestTypes(engine::TypeRegistry& registry) {
    RegisterGameTypes(registry);
    engine::RegisterDiagnosticsTypes(registry);
}
