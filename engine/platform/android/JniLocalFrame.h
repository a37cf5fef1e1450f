#pragma once
// A scope of JNI local references: PushLocalFrame on entry, PopLocalFrame on
// exit, so no local reference outlives the bridge call that made it, whether
// the call returns or throws.

#include <jni.h>

namespace engine::android {

class JniLocalFrame {
public:
    // Throws JavaError("java.lang.OutOfMemoryError", ...) when the VM has no
    // room for `capacity` references.
    JniLocalFrame(JNIEnv* env, jint capacity);
    ~JniLocalFrame();
    JniLocalFrame(const JniLocalFrame&) = delete;
    JniLocalFrame& operator=(const JniLocalFrame&) = delete;

private:
    JNIEnv* env;
};

}  // namespace engine::android
