/*
 * Fills the caller's type registry with the engine's core types, then with the mood and probe
 * types the tests use.
 */
#include "tests/support/TestTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeBuilder.h"
#include "tests/engine/core/Probe.h"

LD_DEFINE_TYPES(DefineTestTypes, testing_probe::Mood, testing_probe::Probe, testing_probe::EarlyProbe);

void RegisterTestTypes(engine::TypeRegistry& registry) {
    engine::RegisterCoreTypes(registry);
    DefineTestTypes(registry);
}
