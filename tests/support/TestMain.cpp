// The main of test binaries whose scenes name registered types.

#include <gtest/gtest.h>

#include "engine/core/Reflection.h"
#include "tests/support/TestTypes.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    RegisterTestTypes(engine::TypeRegistry::Instance());
    return RUN_ALL_TESTS();
}
