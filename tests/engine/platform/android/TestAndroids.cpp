/*
 * Lists the backends the shared tests run over; each entry holds a factory, so no Android is built
 * until a test calls `make`.
 */
#include "tests/engine/platform/android/FakeTestAndroid.h"
#include "tests/engine/platform/android/TestAndroid.h"

#ifdef LD_ANDROID_JVM_TESTS
#include "tests/engine/platform/android/JvmTestAndroid.h"
#endif

namespace engine::android::test {

std::vector<TestAndroidMaker> TestAndroids() {
    std::vector<TestAndroidMaker> makers = {{"Fake", [] { return std::make_unique<FakeTestAndroid>(); }}};
#ifdef LD_ANDROID_JVM_TESTS
    makers.push_back({"Jvm", [] { return std::make_unique<JvmTestAndroid>(); }});
#endif
    return makers;
}

}  // namespace engine::android::test
