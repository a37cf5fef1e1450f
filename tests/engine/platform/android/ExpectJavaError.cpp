/*
 * Runs the call and compares the JavaError it throws by class and exact message. A normal return
 * is a failure; other exception types pass through to the caller.
 */
#include "tests/engine/platform/android/ExpectJavaError.h"

#include <gtest/gtest.h>

#include "engine/platform/android/JavaError.h"

namespace engine::android::test {

void ExpectJavaError(const std::function<void()>& call, const std::string& exceptionClass, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "expected " << exceptionClass << ": " << message;
    } catch (const JavaError& error) {
        EXPECT_EQ(error.ExceptionClass(), exceptionClass);
        EXPECT_EQ(error.Message(), message);
    }
}

}  // namespace engine::android::test
