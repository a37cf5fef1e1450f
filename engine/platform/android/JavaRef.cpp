/*
 * Defines the virtual destructor through which handles destroy a bridge's own reference type.
 */
#include "engine/platform/android/JavaRef.h"

namespace engine::android {

JavaRef::~JavaRef() = default;

}  // namespace engine::android
