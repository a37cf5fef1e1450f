/*
 * Joins exception class and message for what(), and keeps both parts separately so callers can
 * test the class.
 */
#include "engine/platform/android/JavaError.h"

#include <utility>

namespace engine::android {

namespace {

std::string Compose(const std::string& exceptionClass, const std::string& message) {
    return message.empty() ? exceptionClass : exceptionClass + ": " + message;
}

}  // namespace

// The base class is initialised first, so Compose reads both strings before the members move them
// away.
JavaError::JavaError(std::string exceptionClass_, std::string message_)
    : std::runtime_error(Compose(exceptionClass_, message_)),
      exceptionClass(std::move(exceptionClass_)),
      message(std::move(message_)) {}

}  // namespace engine::android
