/*
 * Fills the registry with the engine's UI types, then the mesh kit's own.
 */
#include "tests/support/TestTypes.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UITypes.h"
#include "src/meshkit/MeshkitTypes.h"

void RegisterTestTypes(engine::TypeRegistry& registry) {
    engine::RegisterUITypes(registry);
    Voxquill::RegisterMeshkitTypes(registry);
}
