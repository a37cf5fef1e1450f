#pragma once
// A bridge's own reference to a Java class or object. Handles own one; the
// bridge that made it is the only one that looks inside.

#include <string>

namespace engine::android {

// Destroying the reference releases it on the Java side (for JNI: deletes the
// global reference). Implementations must tolerate destruction after their
// bridge is gone.
class JavaRef {
public:
    virtual ~JavaRef();

    // Binary name with dots, e.g. "android.os.Build$VERSION". For a class
    // reference the class itself, for an object its runtime class.
    virtual std::string ClassName() const = 0;
};

}  // namespace engine::android
