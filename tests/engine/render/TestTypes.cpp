/*
 * Passes the test registry on to the engine's render type registration.
 */
#include "tests/support/TestTypes.h"

#include "engine/core/Reflection.h"
#include "engine/render/RenderTypes.h"

void RegisterTestTypes(engine::TypeRegistry& registry) { engine::RegisterRenderTypes(registry); }
