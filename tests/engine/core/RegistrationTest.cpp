// Types become known through their library's register function: registering
// again changes nothing, and a component whose type nobody registered is
// reported by name instead of being used without its description.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/CoreTypes.h"
#include "engine/core/Runtime.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestTypes.h"

using namespace engine;

namespace {

// Named in no LD_DEFINE_TYPES list, so the registry has no description of it.
class NeverRegistered : public Behaviour {};

}  // namespace

TEST(Registration, RegisteringAgainLeavesEveryTypeAsItWas) {
    TypeRegistry& registry = TypeRegistry::Instance();
    const TypeInfo* probe = registry.Find("Probe");
    ASSERT_NE(probe, nullptr) << "the binary's main registered the test types";
    // The counts are taken before registering again. They have to be copies, since `probe` points
    // at the live description, which would show added fields on both sides of the comparison.
    const size_t fields = probe->fields.size();
    const size_t methods = probe->methods.size();
    const size_t types = registry.All().size();

    RegisterTestTypes(registry);
    RegisterCoreTypes(registry);

    EXPECT_EQ(registry.Find("Probe"), probe) << "the same description, not a second one";
    EXPECT_EQ(probe->fields.size(), fields) << "fields are not added twice";
    EXPECT_EQ(probe->methods.size(), methods);
    EXPECT_EQ(registry.All().size(), types);
    const TypeInfo* early = registry.Find("EarlyProbe");
    ASSERT_NE(early, nullptr);
    // Base is compared by pointer, so a second Probe description would fail here as well.
    EXPECT_EQ(early->base, probe) << "a derived type still reaches its base's fields";
}

TEST(Registration, AComponentOfAnUnregisteredTypeIsNamedInTheError) {
    Runtime rt(testing_probe::TestOptions());
    // Adding the component works without a description; the error comes only when GetType asks for
    // it.
    auto* component = GameObject::Create("Go")->AddComponent<NeverRegistered>();
    try {
        component->GetType();
        // Reached only if GetType returned normally, so a missing exception cannot pass unnoticed.
        ADD_FAILURE() << "an unregistered type has no description to hand out";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("NeverRegistered"));
        EXPECT_THAT(e.what(), testing::HasSubstr("is not registered"));
    }
}
