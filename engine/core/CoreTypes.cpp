/*
 * Defines the registration of GameObject and Transform and runs it on the registry passed in.
 */
#include "engine/core/CoreTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

LD_DEFINE_TYPES(DefineCoreTypes, GameObject, Transform);

void RegisterCoreTypes(TypeRegistry& registry) { DefineCoreTypes(registry); }

}  // namespace engine
