/*
 * Ties JNI's push and pop of local frames to construction and destruction, reporting a failed push
 * as a C++ exception.
 */
#include "engine/platform/android/JniLocalFrame.h"

#include <string>

#include "engine/platform/android/JavaError.h"

namespace engine::android {

JniLocalFrame::JniLocalFrame(JNIEnv* env_, jint capacity) : env(env_) {
    if (env->PushLocalFrame(capacity) < 0) {
        // A failed push leaves a Java exception pending, and most JNI calls are not allowed until
        // it is cleared.
        env->ExceptionClear();
        throw JavaError("java.lang.OutOfMemoryError", "no room for " + std::to_string(capacity) + " local references");
    }
}

JniLocalFrame::~JniLocalFrame() { env->PopLocalFrame(nullptr); }

}  // namespace engine::android
