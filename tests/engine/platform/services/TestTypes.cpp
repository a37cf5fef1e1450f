/*
 * Provides the tests' registration hook, which registers the core types.
 */
#include "tests/support/TestTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"

void RegisterTestTypes(engine::TypeRegistry& registry) { engine::RegisterCoreTypes(registry); }
