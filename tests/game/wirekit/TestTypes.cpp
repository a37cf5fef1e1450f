/*
 * Registers the wirekit types for tests by passing the registry on.
 */
#include "tests/support/TestTypes.h"

#include "engine/core/Reflection.h"
#include "src/wirekit/WirekitTypes.h"

void RegisterTestTypes(engine::TypeRegistry& registry) { Tethrix::RegisterWirekitTypes(registry); }
