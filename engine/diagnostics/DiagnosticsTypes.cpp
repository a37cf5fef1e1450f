/*
 * Fills a type registry with the core types and then this module's component, LifecycleLogger, in
 * that order.
 */
#include "engine/diagnostics/DiagnosticsTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/TypeBuilder.h"
#include "engine/diagnostics/LifecycleLogger.h"

namespace engine {

LD_DEFINE_TYPES(DefineDiagnosticsTypes, LifecycleLogger);

void RegisterDiagnosticsTypes(TypeRegistry& registry) {
    RegisterCoreTypes(registry);
    DefineDiagnosticsTypes(registry);
}

}  // namespace engine
