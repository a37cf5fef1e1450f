#pragma once
// The one error type of the Android bridge: a Java exception, a failed class
// or member lookup, or a bridge with no Android runtime behind it.

#include <stdexcept>
#include <string>

namespace engine::android {

// Carries the Java exception's binary class name (e.g.
// "java.lang.SecurityException") and its message ("" when Java gave none).
// Lookup failures use the class Java itself would throw:
// "java.lang.NoClassDefFoundError", "java.lang.NoSuchFieldError",
// "java.lang.NoSuchMethodError". A bridge without an Android runtime uses
// "java.lang.UnsupportedOperationException". what() is "CLASS: MESSAGE".
class JavaError : public std::runtime_error {
public:
    JavaError(std::string exceptionClass, std::string message);

    const std::string& ExceptionClass() const { return exceptionClass; }
    const std::string& Message() const { return message; }

private:
    std::string exceptionClass;
    std::string message;
};

}  // namespace engine::android
