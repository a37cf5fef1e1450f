#pragma once
// The types a test binary's scenes name. A binary built with
// `ld_add_test(... REGISTERS ...)` defines RegisterTestTypes once (in its
// folder's TestTypes.cpp): it calls the register functions of the libraries
// the tests load scenes of, and registers the tests' own components. The
// binary's main (TestMain.cpp) calls it before the first test, as the app
// registers its types before its first scene.

namespace engine {
class TypeRegistry;
}

void RegisterTestTypes(engine::TypeRegistry& registry);
