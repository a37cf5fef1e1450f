/*
 * Owns one global reference and answers with its class name, asking the VM on first need and then
 * keeping the answer.
 */
#include "engine/platform/android/JniRef.h"

#include <utility>

#include "engine/platform/android/JniLocalFrame.h"
#include "engine/platform/android/JniReflection.h"

namespace engine::android {

JniRef::JniRef(std::shared_ptr<const JniReflection> reflection_, jobject global_, std::string className_)
    : reflection(std::move(reflection_)), global(global_), className(std::move(className_)) {}

JniRef::~JniRef() {
    JNIEnv* env = nullptr;
    // Only an already attached thread deletes the reference; destruction does not attach one.
    if (reflection->Vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK)
        env->DeleteGlobalRef(global);
}

std::string JniRef::ClassName() const {
    if (!className.empty()) return className;
    try {
        JNIEnv* env = reflection->Env();
        // Room for two local references: the class object and its name string.
        JniLocalFrame frame(env, 2);
        className = reflection->ClassName(env, env->GetObjectClass(global));
    } catch (const JavaError&) {
        // The cached name stays empty here, so the next call asks the VM again.
        return {};  // a name is only a description; an unreachable VM leaves it blank
    }
    return className;
}

}  // namespace engine::android
