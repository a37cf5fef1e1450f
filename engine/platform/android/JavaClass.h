#pragma once
// A handle to a Java class, as returned by AndroidBridge::FindClass; the
// counterpart of Unity's AndroidJavaClass. Released when destroyed.

#include "engine/platform/android/JavaHandle.h"

namespace engine::android {

class JavaClass final : public JavaHandle {
public:
    using JavaHandle::JavaHandle;
};

}  // namespace engine::android
