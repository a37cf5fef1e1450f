/*
 * Fetches the core reflection classes and method IDs once, then serves as the shared way to reach
 * the VM, name classes and convert Java exceptions. The constructor loads the classes before the
 * method IDs that depend on them, and checks each lookup. Errors travel through TakePending, which
 * clears the Java exception before asking it for its class and message. ThrowIfPending builds on
 * it to raise a JavaError.
 */
#include "engine/platform/android/JniReflection.h"

#include <algorithm>

#include "engine/platform/android/JniLocalFrame.h"
#include "engine/platform/android/JniStrings.h"

namespace engine::android {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// The exception's class name and message, each "" when Java cannot give it.
// Any exception raised while asking is cleared too.
std::string CallForText(JNIEnv* env, jobject target, jmethodID method) {
    // The ID is still null when a lookup fails early in the JniReflection constructor, before
    // getName or getMessage has been fetched.
    if (!method) return {};
    auto text = static_cast<jstring>(env->CallObjectMethod(target, method));
    // The text must not be used if the call threw, and clearing here keeps a second exception from
    // replacing the one being described.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return {};
    }
    std::string result = JniStrings::ToUtf8(env, text);
    env->DeleteLocalRef(text);
    return result;
}

}  // namespace

JniReflection::JniReflection(JavaVM* vm_) : vm(vm_) {
    if (!vm) throw JavaError("java.lang.IllegalStateException", "no Java VM was given");
    JNIEnv* env = Env();
    JniLocalFrame frame(env, 8);
    // Classes are kept as global references because the local ones end with this frame. Method IDs
    // are not references and need no deletion.
    classClass = Global(env, "java/lang/Class");
    methodClass = Global(env, "java/lang/reflect/Method");
    fieldClass = Global(env, "java/lang/reflect/Field");
    throwableClass = Global(env, "java/lang/Throwable");
    classLoaderClass = Global(env, "java/lang/ClassLoader");
    stringClass = Global(env, "java/lang/String");
    // FindClass takes array types in descriptor form, so "[J" is long[] and "[I" is int[].
    longArrayClass = Global(env, "[J");
    intArrayClass = Global(env, "[I");
    classGetName = Method(env, classClass, "getName", "()Ljava/lang/String;");
    classGetMethods = Method(env, classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
    classGetField = Method(env, classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    methodGetName = Method(env, methodClass, "getName", "()Ljava/lang/String;");
    methodGetModifiers = Method(env, methodClass, "getModifiers", "()I");
    methodGetParameterTypes = Method(env, methodClass, "getParameterTypes", "()[Ljava/lang/Class;");
    methodGetReturnType = Method(env, methodClass, "getReturnType", "()Ljava/lang/Class;");
    fieldGetModifiers = Method(env, fieldClass, "getModifiers", "()I");
    fieldGetType = Method(env, fieldClass, "getType", "()Ljava/lang/Class;");
    throwableGetMessage = Method(env, throwableClass, "getMessage", "()Ljava/lang/String;");
    classLoaderLoadClass = Method(env, classLoaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
}

JniReflection::~JniReflection() {
    JNIEnv* env = nullptr;
    // Cleanup uses the thread's existing JNIEnv and does not attach a thread just to delete
    // references.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) return;
    for (jclass type : {classClass, methodClass, fieldClass, throwableClass, classLoaderClass, stringClass,
                        longArrayClass, intArrayClass}) {
        if (type) env->DeleteGlobalRef(type);
    }
}

JNIEnv* JniReflection::Env() const {
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    // Only a detached thread is attached; other failures, such as an unsupported JNI version, go
    // straight to the error below.
    if (status == JNI_EDETACHED) status = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
    if (status != JNI_OK || !env)
        throw JavaError("java.lang.IllegalStateException", "this thread cannot reach the Java VM");
    return env;
}

jclass JniReflection::Global(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    // This check comes before NewGlobalRef, since a failed FindClass returns null and leaves an
    // exception pending.
    ThrowIfPending(env);
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

jmethodID JniReflection::Method(JNIEnv* env, jclass type, const char* name, const char* signature) {
    jmethodID id = env->GetMethodID(type, name, signature);
    ThrowIfPending(env);
    return id;
}

std::optional<JavaError> JniReflection::TakePending(JNIEnv* env) const {
    if (!env->ExceptionCheck()) return std::nullopt;
    jthrowable thrown = env->ExceptionOccurred();
    // The exception must be cleared before the calls below, because JNI does not allow ordinary
    // calls while one is pending. The local reference in thrown keeps the object reachable
    // afterwards.
    env->ExceptionClear();
    jclass type = env->GetObjectClass(thrown);
    std::string className = CallForText(env, type, classGetName);
    std::string message = CallForText(env, thrown, throwableGetMessage);
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
    // If the class name cannot be read, the error is reported as a plain java.lang.Throwable; the
    // message may be empty.
    return JavaError(className.empty() ? "java.lang.Throwable" : std::move(className), std::move(message));
}

void JniReflection::ThrowIfPending(JNIEnv* env) const {
    if (auto error = TakePending(env)) throw std::move(*error);
}

std::string JniReflection::ClassName(JNIEnv* env, jclass type) const {
    auto name = static_cast<jstring>(env->CallObjectMethod(type, classGetName));
    ThrowIfPending(env);
    std::string result = JniStrings::ToUtf8(env, name);
    env->DeleteLocalRef(name);
    return result;
}

std::string JniReflection::Descriptor(JNIEnv* env, jclass type) const {
    std::string name = ClassName(env, type);
    static constexpr std::pair<const char*, const char*> primitives[] = {
        {"void", "V"}, {"boolean", "Z"}, {"byte", "B"},  {"char", "C"},  {"short", "S"},
        {"int", "I"},  {"long", "J"},    {"float", "F"}, {"double", "D"}};
    // Primitives are matched first, since "int" would otherwise come out as "Lint;".
    for (const auto& [javaName, descriptor] : primitives) {
        if (name == javaName) return descriptor;
    }
    // Class.getName already gives arrays in near-descriptor form, so they need only the slashes:
    // "[Ljava.lang.String;" becomes "[Ljava/lang/String;" and "[J" stays unchanged. Other classes
    // are wrapped too, so "java.lang.String" becomes "Ljava/lang/String;".
    std::replace(name.begin(), name.end(), '.', '/');
    return name.front() == '[' ? name : "L" + name + ";";
}

}  // namespace engine::android
