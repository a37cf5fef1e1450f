#include "tests/engine/platform/android/JvmTestAndroid.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/engine/platform/android/JvmEnvironment.h"

namespace engine::android::test {

namespace {

constexpr const char* kVibrator = "android/os/SystemVibrator";

jclass Find(JNIEnv* env, const char* className) {
    // On failure the exception is cleared before returning null, because most JNI functions may
    // not be called while one is pending.
    jclass type = env->FindClass(className);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << "stand-in class missing: " << className;
        return nullptr;
    }
    return type;
}

void ExpectNoException(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return;
    env->ExceptionClear();
    ADD_FAILURE() << "Java exception from the stand-in: " << what;
}

}  // namespace

JvmTestAndroid::JvmTestAndroid() : bridge(JvmEnvironment::Vm()) {
    CallStatic(kVibrator, "reset", "()V", nullptr);
    SetSdkInt(26);
}

void JvmTestAndroid::CallStatic(const char* className, const char* method, const char* signature, const jvalue* args) {
    JNIEnv* env = JvmEnvironment::Env();
    jclass type = Find(env, className);
    if (!type) return;
    jmethodID id = env->GetStaticMethodID(type, method, signature);
    ExpectNoException(env, method);
    // A failed lookup leaves both a null ID and an exception; the exception was just reported and
    // cleared, so the call is simply skipped.
    if (id) env->CallStaticVoidMethodA(type, id, args);
    ExpectNoException(env, method);
    // The test thread never returns to Java, which is when local references are normally freed, so
    // they are deleted by hand.
    env->DeleteLocalRef(type);
}

std::string JvmTestAndroid::CallStaticString(const char* className, const char* method) {
    JNIEnv* env = JvmEnvironment::Env();
    jclass type = Find(env, className);
    if (!type) return {};
    jmethodID id = env->GetStaticMethodID(type, method, "()Ljava/lang/String;");
    ExpectNoException(env, method);
    auto text = id ? static_cast<jstring>(env->CallStaticObjectMethod(type, id)) : nullptr;
    ExpectNoException(env, method);
    std::string result;
    if (text) {
        const char* chars = env->GetStringUTFChars(text, nullptr);
        // Copied before the release, after which `chars` is no longer valid. A null Java string
        // skips this and gives an empty result.
        result = chars;
        env->ReleaseStringUTFChars(text, chars);
        env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(type);
    return result;
}

void JvmTestAndroid::SetStaticInt(const char* className, const char* field, jint value) {
    JNIEnv* env = JvmEnvironment::Env();
    jclass type = Find(env, className);
    if (!type) return;
    jfieldID id = env->GetStaticFieldID(type, field, "I");
    ExpectNoException(env, field);
    if (id) env->SetStaticIntField(type, id, value);
    env->DeleteLocalRef(type);
}

void JvmTestAndroid::SetSdkInt(int level) { SetStaticInt("android/os/Build$VERSION", "SDK_INT", level); }

std::vector<std::string> JvmTestAndroid::VibratorCalls() {
    std::vector<std::string> calls;
    std::istringstream log(CallStaticString(kVibrator, "callLog"));
    // One call per line; an empty log gives no entries.
    for (std::string line; std::getline(log, line);) calls.push_back(line);
    return calls;
}

void JvmTestAndroid::ThrowFromVibrator(const std::string& method, const std::string& message) {
    JNIEnv* env = JvmEnvironment::Env();
    jvalue args[2];
    args[0].l = env->NewStringUTF(method.c_str());
    args[1].l = env->NewStringUTF(message.c_str());
    CallStatic(kVibrator, "throwFrom", "(Ljava/lang/String;Ljava/lang/String;)V", args);
    env->DeleteLocalRef(args[0].l);
    env->DeleteLocalRef(args[1].l);
}

void JvmTestAndroid::ExpectClean() {
    JNIEnv* env = JvmEnvironment::Env();
    EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
    // Taking the output also empties it, so the next test starts with none of these complaints.
    const std::string complaints = JvmEnvironment::TakeOutput();
    EXPECT_TRUE(complaints.empty()) << "the VM complained:\n" << complaints.substr(0, 2000);
}

}  // namespace engine::android::test
