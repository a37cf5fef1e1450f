/*
 * Registers the mediation types with the registry it is handed.
 */
#include "tests/support/TestTypes.h"

#include "engine/core/Reflection.h"
#include "sdk/mediation/MediationTypes.h"

void RegisterTestTypes(engine::TypeRegistry& registry) { sdk::RegisterMediationTypes(registry); }
