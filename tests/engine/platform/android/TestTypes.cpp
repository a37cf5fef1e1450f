#include "tests/support/TestTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#if LD_ANDROID_JVM_TESTS
#include "src/game/GameTypes.h"
#endif

void RegisterTestTypes(engine::TypeRegistry& registry) {
    engine::RegisterCoreTypes(registry);
#if LD_ANDROID_JVM_TESTS
    // The game's haptics component runs over the VM in a scene of fixtures/.
    RegisterGameTypes(registry);
#endif
}
