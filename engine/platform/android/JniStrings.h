#pragma once
// Text between C++ (UTF-8) and java.lang.String (UTF-16). JNI's own "UTF"
// calls speak modified UTF-8, which differs for NUL and characters beyond the
// BMP, so the bridge converts through UTF-16 itself.

#include <jni.h>

#include <string>
#include <string_view>

namespace engine::android {

class JniStrings {
public:
    // A new local reference, or nullptr with a Java exception pending.
    // Malformed UTF-8 becomes U+FFFD.
    static jstring ToJava(JNIEnv* env, std::string_view utf8);

    // "" for null. Unpaired surrogates become U+FFFD.
    static std::string ToUtf8(JNIEnv* env, jstring text);

    static std::u16string Utf8ToUtf16(std::string_view utf8);
    static std::string Utf16ToUtf8(std::u16string_view utf16);
};

}  // namespace engine::android
