#include "tests/engine/platform/android/JvmEnvironment.h"

#include <gtest/gtest.h>
#include <jvmti.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine::android::test {

namespace {

JavaVM* vm = nullptr;
std::mutex outputMutex;
std::string output;

jint JNICALL CaptureOutput(FILE*, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return length;
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    const std::lock_guard lock(outputMutex);
    output.append(text.data(), static_cast<std::size_t>(length));
    return length;
}

jint JNICALL CountRoot(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo*, jlong, jlong, jlong, jlong*, jlong*,
                       jint, void* user) {
    auto* roots = static_cast<JniRoots*>(user);
    if (kind == JVMTI_HEAP_REFERENCE_JNI_GLOBAL) ++roots->globals;
    if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL) ++roots->locals;
    return 0;  // roots only: do not follow into the heap
}

void Start() {
    std::string classPath = std::string("-Djava.class.path=") + LD_ANDROID_TEST_CLASSPATH;
    std::vector<JavaVMOption> options = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},  // leave the process's signals to the test runner
        // Interpreter only: the JIT's compiler threads make JNI global
        // references of their own, which would blur the reference counts.
        {const_cast<char*>("-Xint"), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:-UsePerfData"), nullptr},
        {const_cast<char*>("-Djava.awt.headless=true"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&CaptureOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    const jint status = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (status != JNI_OK) vm = nullptr;
}

// Tears the VM down after the last test so its threads cannot hold up the exit.
class JvmTeardown final : public ::testing::Environment {
public:
    void TearDown() override { JvmEnvironment::Destroy(); }
};

[[maybe_unused]] ::testing::Environment* const teardown = ::testing::AddGlobalTestEnvironment(new JvmTeardown);

}  // namespace

JavaVM* JvmEnvironment::Vm() {
    static std::once_flag started;
    std::call_once(started, Start);
    EXPECT_NE(vm, nullptr) << "the JDK's VM did not start (class path " << LD_ANDROID_TEST_CLASSPATH << ")";
    return vm;
}

JNIEnv* JvmEnvironment::Env() {
    JNIEnv* env = nullptr;
    JavaVM* javaVm = Vm();
    if (javaVm) javaVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    return env;
}

std::string JvmEnvironment::TakeOutput() {
    const std::lock_guard lock(outputMutex);
    std::string text;
    text.swap(output);
    return text;
}

JniRoots JvmEnvironment::CountRoots() {
    JniRoots roots;
    jvmtiEnv* jvmti = nullptr;
    if (Vm()->GetEnv(reinterpret_cast<void**>(&jvmti), JVMTI_VERSION_1_2) != JNI_OK) {
        ADD_FAILURE() << "no JVMTI in this VM";
        return roots;
    }
    jvmtiCapabilities capabilities{};
    capabilities.can_tag_objects = 1;
    EXPECT_EQ(jvmti->AddCapabilities(&capabilities), JVMTI_ERROR_NONE);
    jvmtiHeapCallbacks callbacks{};
    callbacks.heap_reference_callback = &CountRoot;
    EXPECT_EQ(jvmti->FollowReferences(0, nullptr, nullptr, &callbacks, &roots), JVMTI_ERROR_NONE);
    jvmti->DisposeEnvironment();
    return roots;
}

void JvmEnvironment::Destroy() {
    if (!vm) return;
    vm->DestroyJavaVM();
    vm = nullptr;
}

}  // namespace engine::android::test

#if defined(__SANITIZE_ADDRESS__)
// The JDK's VM keeps its method-ID tables until the process ends, even past
// DestroyJavaVM; those are the VM's, not leaks of the bridge.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\nleak:libjava.so\n"; }
#endif
