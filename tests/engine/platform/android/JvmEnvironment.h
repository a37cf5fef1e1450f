#pragma once
// The one Java VM of the test binary (a VM cannot be created twice in a
// process): the JDK's, started on first use with -Xcheck:jni and the Java
// stand-ins for Android on its class path, destroyed when the tests end.
// Everything the VM prints (its -Xcheck:jni warnings included) is captured.

#include <jni.h>

#include <string>

namespace engine::android::test {

struct JniRoots {
    long globals = 0;
    long locals = 0;
};

class JvmEnvironment {
public:
    // Starts the VM when needed; a VM that will not start fails the test.
    static JavaVM* Vm();
    static JNIEnv* Env();

    // What the VM printed since the last call, then forgets it.
    static std::string TakeOutput();

    // JNI global and local references alive now, counted by the VM itself
    // (JVMTI heap roots).
    static JniRoots CountRoots();

    static void Destroy();
};

}  // namespace engine::android::test
