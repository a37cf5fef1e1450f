/*
 * Fills the given registry with the ads hub types and the engine's diagnostics types.
 */
#include "tests/support/TestTypes.h"

#include "engine/core/Reflection.h"
#include "engine/diagnostics/DiagnosticsTypes.h"
#include "src/ads/AdsHubTypes.h"

void RegisterTestTypes(engine::TypeRegistry& registry) {
    RegisterAdsHubTypes(registry);
    engine::RegisterDiagnosticsTypes(registry);
}
