#include "apps/linedrive/AppTypes.h"

#include "engine/core/Reflection.h"
#include "engine/diagnostics/DiagnosticsTypes.h"
#include "src/game/GameTypes.h"
#include "src/meshkit/MeshkitTypes.h"
#include "src/wirekit/WirekitTypes.h"

namespace linedrive {

void RegisterAppTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    RegisterGameTypes(registry);
    engine::RegisterDiagnosticsTypes(registry);
    Tethrix::RegisterWirekitTypes(registry);
    Voxquill::RegisterMeshkitTypes(registry);
}

}  // namespace linedrive
