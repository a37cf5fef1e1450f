#pragma once
// The bridge over a real Java VM through JNI: Android's own in the phone
// build, the JDK's in tests (with stand-in Android classes).

#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/android/AndroidBridge.h"

namespace engine::android {

class JniMethodResolver;
class JniReflection;
struct JniMethod;

// Handles hold JNI global references, so they may be kept across frames;
// every call runs inside its own local frame, so no local reference survives
// it. Each JNI call that can raise a Java exception is checked; the exception
// is cleared and thrown as JavaError. Methods are found by reflection once
// per class and argument kinds (see JniMethodResolver), then called through
// their JNI method ID.
//
// Android note: FindClass from a thread the app did not start sees only the
// system classes. Pass the app's class loader (e.g. the activity's
// getClassLoader()) so the player activity class can be found too.
class JniAndroidBridge final : public AndroidBridge {
public:
    // The calling thread must be attached to `vm` (or attachable). The
    // bridge keeps its own global reference to `classLoader`.
    explicit JniAndroidBridge(JavaVM* vm, jobject classLoader = nullptr);
    ~JniAndroidBridge() override;

    bool IsAndroid() const override { return true; }
    JavaClass FindClass(std::string_view name) override;

    // The exact JNI signature a call resolves to, e.g. createOneShot with
    // (long, int) returning Object gives "(JI)Landroid/os/VibrationEffect;".
    // Throws like the call would when nothing fits.
    std::string StaticMethodSignature(const JavaClass& type, std::string_view method, const Args& args,
                                      ResultKind result);
    std::string MethodSignature(const JavaObject& target, std::string_view method, const Args& args, ResultKind result);

    JavaVM* Vm() const;

protected:
    std::int32_t ReadStaticInt(const JavaClass& type, std::string_view field) override;
    JavaObject ReadStaticObject(const JavaClass& type, std::string_view field) override;
    CallResult InvokeStatic(const JavaClass& type, std::string_view method, const Args& args,
                            ResultKind result) override;
    CallResult Invoke(const JavaObject& target, std::string_view method, const Args& args, ResultKind result) override;

private:
    jclass ClassOf(const JavaClass& type) const;
    jobject ObjectOf(const JavaObject& target) const;
    std::vector<jvalue> Marshal(JNIEnv* env, const Args& args) const;
    JavaObject Adopt(JNIEnv* env, jobject local, std::string className = {}) const;
    const JniMethod& Resolve(JNIEnv* env, jclass type, std::string_view className, bool isStatic,
                             std::string_view method, const Args& args, const std::vector<jvalue>& values,
                             ResultKind result);
    CallResult Call(JNIEnv* env, jobject target, jclass type, const JniMethod& method,
                    const std::vector<jvalue>& values);

    std::shared_ptr<const JniReflection> reflection;
    std::unique_ptr<JniMethodResolver> resolver;
    jobject classLoader = nullptr;
};

}  // namespace engine::android
