/*
 * Registers the engine's 3D physics types, then the recording and moving behaviours that the 3D
 * tests attach to their objects.
 */
#include "tests/support/TestTypes.h"

#include "engine/core/Reflection.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics3d/Physics3DTypes.h"
#include "tests/engine/physics3d/Recorder.h"

LD_DEFINE_TYPES(DefineTestTypes, physics3d_test::Recorder, physics3d_test::Mover);

void RegisterTestTypes(engine::TypeRegistry& registry) {
    engine::RegisterPhysics3DTypes(registry);
    DefineTestTypes(registry);
}
