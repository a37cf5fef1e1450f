#pragma once
// A JNI global reference owned by a JavaClass or JavaObject handle. Global,
// not local: handles are kept across frames (a component keeps its vibrator
// for its whole life), which local references do not survive.

#include <jni.h>

#include <memory>
#include <string>

#include "engine/platform/android/JavaRef.h"

namespace engine::android {

class JniReflection;

class JniRef final : public JavaRef {
public:
    // Takes ownership of `global`. `className` may be left empty for objects;
    // it is then asked of the VM when first needed.
    JniRef(std::shared_ptr<const JniReflection> reflection, jobject global, std::string className);
    // Deletes the global reference when this thread can still reach the VM.
    ~JniRef() override;

    std::string ClassName() const override;

    jobject Get() const { return global; }
    jclass GetClass() const { return static_cast<jclass>(global); }

private:
    std::shared_ptr<const JniReflection> reflection;
    jobject global;
    mutable std::string className;
};

}  // namespace engine::android
