/*
 * Fills the type registry for the 2D physics tests, the engine's own physics types first and the
 * contact recorder after them.
 */
#include "tests/support/TestTypes.h"

#include "engine/core/Reflection.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "tests/engine/physics2d/ContactRecorder.h"

LD_DEFINE_TYPES(DefineTestTypes, physics2d_test::ContactRecorder);

void RegisterTestTypes(engine::TypeRegistry& registry) {
    engine::RegisterPhysics2DTypes(registry);
    DefineTestTypes(registry);
}
