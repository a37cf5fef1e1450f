#include "apps/linedrive/AppTypes.h"

#include <mutex>

#include "engine/core/Reflection.h"
#include "engine/diagnostics/DiagnosticsTypes.h"
#include "src/game/GameTypes.h"
#include "src/meshkit/MeshkitTypes.h"
#include "src/wirekit/WirekitTypes.h"

namespace linedrive {

void RegisterAppTypes() {
    // Once per process: sessions on several threads (AttemptPool) call this
    // together, and the registry is only read once it is filled.
    static std::once_flag once;
    std::call_once(once, [] {
        engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
        RegisterGameTypes(registry);
        engine::RegisterDiagnosticsTypes(registry);
        Tethrix::RegisterWirekitTypes(registry);
        Voxquill::RegisterMeshkitTypes(registry);
    });
}

}  // namespace linedrive
