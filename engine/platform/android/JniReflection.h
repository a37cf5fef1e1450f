#pragma once
// The java.lang.Class / reflect pieces the JNI bridge looks things up with,
// fetched once per VM, and the turning of pending Java exceptions into
// JavaError.

#include <jni.h>

#include <optional>
#include <string>

#include "engine/platform/android/JavaError.h"

namespace engine::android {

// Holds global references; they are deleted when the last user (the bridge,
// or a handle outliving it) lets go, if the VM can still be reached then.
class JniReflection {
public:
    // The calling thread must be attached to `vm` (or attachable). Throws
    // JavaError for a null VM or when the core classes cannot be reached.
    explicit JniReflection(JavaVM* vm);
    ~JniReflection();
    JniReflection(const JniReflection&) = delete;
    JniReflection& operator=(const JniReflection&) = delete;

    JavaVM* Vm() const { return vm; }
    // This thread's JNIEnv, attaching the thread if needed.
    JNIEnv* Env() const;

    // Clears a pending exception and describes it; nothing when none is pending.
    std::optional<JavaError> TakePending(JNIEnv* env) const;
    void ThrowIfPending(JNIEnv* env) const;

    // Binary name with dots ("android.os.Build$VERSION", "[J", "int").
    std::string ClassName(JNIEnv* env, jclass type) const;
    // JNI type descriptor ("J", "[J", "Landroid/os/VibrationEffect;").
    std::string Descriptor(JNIEnv* env, jclass type) const;

    jclass stringClass = nullptr;
    jclass longArrayClass = nullptr;
    jclass intArrayClass = nullptr;
    jmethodID classGetName = nullptr;
    jmethodID classGetMethods = nullptr;
    jmethodID classGetField = nullptr;
    jmethodID methodGetName = nullptr;
    jmethodID methodGetModifiers = nullptr;
    jmethodID methodGetParameterTypes = nullptr;
    jmethodID methodGetReturnType = nullptr;
    jmethodID fieldGetModifiers = nullptr;
    jmethodID fieldGetType = nullptr;
    jmethodID throwableGetMessage = nullptr;
    jmethodID classLoaderLoadClass = nullptr;

    static constexpr jint StaticModifier = 0x0008;  // java.lang.reflect.Modifier.STATIC

private:
    jclass Global(JNIEnv* env, const char* name);
    jmethodID Method(JNIEnv* env, jclass type, const char* name, const char* signature);

    JavaVM* vm;
    jclass classClass = nullptr;
    jclass methodClass = nullptr;
    jclass fieldClass = nullptr;
    jclass throwableClass = nullptr;
    jclass classLoaderClass = nullptr;
};

}  // namespace engine::android
