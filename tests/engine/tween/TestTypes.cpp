/*
 * Registers the tween module's types through the test support's hook.
 */
#include "tests/support/TestTypes.h"

#include "engine/core/Reflection.h"
#include "engine/tween/TweenTypes.h"

void RegisterTestTypes(engine::TypeRegistry& registry) { engine::RegisterTweenTypes(registry); }
