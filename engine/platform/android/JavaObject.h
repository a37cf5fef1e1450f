#pragma once
// A handle to a Java object (a field value or a call result); the counterpart
// of Unity's AndroidJavaObject. Released when destroyed; empty for null.

#include "engine/platform/android/JavaHandle.h"

namespace engine::android {

class JavaObject final : public JavaHandle {
public:
    using JavaHandle::JavaHandle;
};

}  // namespace engine::android
