#pragma once
// Move-only owner of one Java reference: the reference is released when the
// handle is destroyed, reset or overwritten (RAII).

#include <memory>
#include <string>

#include "engine/platform/android/JavaRef.h"

namespace engine::android {

// An empty handle stands for Java's null. Handles are only meaningful to the
// bridge that made them; passing one to another bridge is a JavaError.
class JavaHandle {
public:
    JavaHandle() = default;
    explicit JavaHandle(std::unique_ptr<JavaRef> ref);
    JavaHandle(JavaHandle&&) noexcept = default;
    JavaHandle& operator=(JavaHandle&&) noexcept = default;
    JavaHandle(const JavaHandle&) = delete;
    JavaHandle& operator=(const JavaHandle&) = delete;

    bool IsNull() const { return ref == nullptr; }
    explicit operator bool() const { return ref != nullptr; }

    // "" for null.
    std::string ClassName() const;

    // Releases the reference now; the handle becomes null.
    void Reset() { ref.reset(); }

    // For bridge implementations: the reference if it is of their own kind.
    template <class T>
    T* RefAs() const {
        return dynamic_cast<T*>(ref.get());
    }

protected:
    ~JavaHandle() = default;

private:
    std::unique_ptr<JavaRef> ref;
};

}  // namespace engine::android
