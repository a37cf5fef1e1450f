#include "apps/linedrive/AppTypes.h"

#include "engine/core/Reflection.h"
#include "engine/diagnostics/DiagnosticsTypes.h"
#include "src/game/GameTypes.h"

namespace linedrive {

void RegisterAppTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    RegisterGameTypes(registry);
    engine::RegisterDiagnosticsTypes(registry);
}

}  // namespace linedrive
