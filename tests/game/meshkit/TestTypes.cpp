#include "tests/support/TestTypes.h"

#include "engine/core/Reflection.h"
#include "src/meshkit/MeshkitTypes.h"

void RegisterTestTypes(engine::TypeRegistry& registry) { Voxquill::RegisterMeshkitTypes(registry); }
