#pragma once
// Test check: a bridge call fails with exactly this Java exception.

#include <functional>
#include <string>

namespace engine::android::test {

// Fails the test unless `call` throws JavaError with this class and message.
void ExpectJavaError(const std::function<void()>& call, const std::string& exceptionClass, const std::string& message);

}  // namespace engine::android::test
