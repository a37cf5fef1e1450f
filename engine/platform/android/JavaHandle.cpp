/*
 * Takes ownership of a JavaRef and asks it for the class name, unless the handle is empty.
 */
#include "engine/platform/android/JavaHandle.h"

#include <utility>

namespace engine::android {

JavaHandle::JavaHandle(std::unique_ptr<JavaRef> ref_) : ref(std::move(ref_)) {}

std::string JavaHandle::ClassName() const { return ref ? ref->ClassName() : std::string(); }

}  // namespace engine::android
