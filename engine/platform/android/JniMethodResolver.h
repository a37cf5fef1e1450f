#pragma once
// Finds the Java method a bridge call means, from its name, the argument
// kinds and the result kind, the way javac picks an overload: the public
// methods of the class (inherited ones too) whose parameters accept the
// arguments, the most specific of them. The outcome is a plain JNI method ID
// and its exact signature ("(JI)Landroid/os/VibrationEffect;"), kept per
// class and argument kinds so reflection runs once per call site.

#include <jni.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/android/AndroidBridge.h"

namespace engine::android {

class JniReflection;

struct JniMethod {
    jmethodID id = nullptr;
    std::string signature;
    char returns = 'V';  // 'V', 'Z', 'I', or 'L' for any reference (arrays too)
};

class JniMethodResolver {
public:
    explicit JniMethodResolver(std::shared_ptr<const JniReflection> reflection);
    ~JniMethodResolver();  // deletes the cached class references
    JniMethodResolver(const JniMethodResolver&) = delete;
    JniMethodResolver& operator=(const JniMethodResolver&) = delete;

    // `values` are the marshalled arguments; object positions hold the
    // jobject. nullptr when no method fits. A Java exception raised while
    // looking becomes JavaError. Primitive arguments match their own type
    // only (an int is not widened to long); String, arrays and objects match
    // any parameter type they can be assigned to, null any reference type.
    const JniMethod* Resolve(JNIEnv* env, jclass type, bool isStatic, std::string_view name, const Args& args,
                             const std::vector<jvalue>& values, ResultKind result);

private:
    struct Entry {
        jclass type;
        std::vector<jclass> params;  // global references; nullptr for primitives
        JniMethod method;
    };

    bool Fits(JNIEnv* env, const Entry& entry, jclass type, const Args& args, const std::vector<jvalue>& values) const;
    std::unique_ptr<Entry> Search(JNIEnv* env, jclass type, bool isStatic, std::string_view name, const Args& args,
                                  const std::vector<jvalue>& values, ResultKind result) const;
    void Release(JNIEnv* env, Entry& entry) const;

    std::shared_ptr<const JniReflection> reflection;
    std::unordered_map<std::string, std::vector<std::unique_ptr<Entry>>> cache;
};

}  // namespace engine::android
