/*
 * Carries out bridge operations through JNI. A call unwraps its handle, opens a local frame, turns
 * the arguments into jvalues with Marshal, finds the overload with Resolve and runs it in Call.
 * Objects and classes that leave a method are first made global references, because local ones do
 * not outlast their frame. After a JNI step that can raise a Java exception, the pending one is
 * turned into a JavaError before the next step, as few JNI functions may run while one is pending.
 * The reflection helper is shared with the resolver and with each handle's JniRef.
 */
#include "engine/platform/android/JniAndroidBridge.h"

#include <algorithm>
#include <utility>

#include "engine/platform/android/JniLocalFrame.h"
#include "engine/platform/android/JniMethodResolver.h"
#include "engine/platform/android/JniRef.h"
#include "engine/platform/android/JniReflection.h"
#include "engine/platform/android/JniStrings.h"

namespace engine::android {

namespace {

// Room for the call's own references (class, marshalled arguments, result).
jint FrameFor(const Args& args) { return static_cast<jint>(8 + args.size()); }

std::string Replaced(std::string_view name, char from, char to) {
    std::string text(name);
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

// Separates a class that was not found from other failures, such as an exception in a static
// initialiser. Only the first kind is worth a second try through the class loader in FindClass.
bool IsClassMissing(const JavaError& error) {
    return error.ExceptionClass() == "java.lang.NoClassDefFoundError" ||
           error.ExceptionClass() == "java.lang.ClassNotFoundException";
}

// A new primitive array holding `values` (a local reference).
template <class Array, class Element, class T>
Array NewArray(JNIEnv* env, const JniReflection& reflection, const std::vector<T>& values, Array (JNIEnv::*make)(jsize),
               void (JNIEnv::*fill)(Array, jsize, jsize, const Element*)) {
    // Copies into JNI's own element type: jlong and std::int64_t can be distinct types of the same
    // width, and a pointer to one does not convert to a pointer to the other.
    const std::vector<Element> elements(values.begin(), values.end());
    const auto size = static_cast<jsize>(elements.size());
    Array array = (env->*make)(size);
    // When allocation fails, the array is null and an OutOfMemoryError is pending, so this must
    // throw before the fill below touches the array.
    reflection.ThrowIfPending(env);
    (env->*fill)(array, 0, size, elements.data());
    reflection.ThrowIfPending(env);
    return array;
}

}  // namespace

JniAndroidBridge::JniAndroidBridge(JavaVM* vm, jobject classLoader_)
    : reflection(std::make_shared<const JniReflection>(vm)), resolver(std::make_unique<JniMethodResolver>(reflection)) {
    // The loader passed in may be a local reference that ends with the caller's native method; the
    // global one stays valid until the destructor deletes it.
    if (classLoader_) classLoader = reflection->Env()->NewGlobalRef(classLoader_);
}

JniAndroidBridge::~JniAndroidBridge() {
    resolver.reset();
    JNIEnv* env = nullptr;
    // GetEnv answers JNI_OK only on a thread attached to the VM, and env may be used in that case
    // alone.
    if (classLoader && reflection->Vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK)
        env->DeleteGlobalRef(classLoader);
}

JavaVM* JniAndroidBridge::Vm() const { return reflection->Vm(); }

// RefAs gives null for an empty handle as well as for another bridge's kind of reference. Null
// handles must therefore be rejected earlier if the caller is to see a NullPointerException. The
// returned reference still belongs to the handle.
jclass JniAndroidBridge::ClassOf(const JavaClass& type) const {
    const auto* ref = type.RefAs<JniRef>();
    if (!ref) throw ForeignHandle("class");
    return ref->GetClass();
}

jobject JniAndroidBridge::ObjectOf(const JavaObject& target) const {
    const auto* ref = target.RefAs<JniRef>();
    if (!ref) throw ForeignHandle("object");
    return ref->Get();
}

// Moves a result out of the current frame: the local reference is only read, and the handle owns a
// new global one. Java's null becomes an empty handle, not an error.
JavaObject JniAndroidBridge::Adopt(JNIEnv* env, jobject local, std::string className) const {
    if (!local) return {};
    jobject global = env->NewGlobalRef(local);
    // NewGlobalRef signals exhausted memory by returning null, so this is checked apart from
    // pending exceptions.
    if (!global) throw JavaError("java.lang.OutOfMemoryError", "no room for a global reference");
    return JavaObject(std::make_unique<JniRef>(reflection, global, std::move(className)));
}

JavaClass JniAndroidBridge::FindClass(std::string_view name) {
    // JNI's FindClass wants slashes and ClassLoader.loadClass wants dots, so both spellings are
    // prepared. "android.os.Build$VERSION" becomes "android/os/Build$VERSION" for the first; the
    // '$' stays in both.
    const std::string dotted = Replaced(name, '/', '.');
    const std::string slashed = Replaced(name, '.', '/');
    JNIEnv* env = reflection->Env();
    JniLocalFrame frame(env, 4);
    jclass type = env->FindClass(slashed.c_str());
    if (auto error = reflection->TakePending(env)) {
        // Without a loader, or after any failure other than a missing class, the first error is
        // the one the caller sees.
        if (!classLoader || !IsClassMissing(*error)) throw std::move(*error);
        jstring javaName = JniStrings::ToJava(env, dotted);
        reflection->ThrowIfPending(env);
        // On a thread started in native code, JNI's FindClass searches only the system class
        // loader and misses the app's own classes, which this loader can find.
        type = static_cast<jclass>(env->CallObjectMethod(classLoader, reflection->classLoaderLoadClass, javaName));
        reflection->ThrowIfPending(env);
    }
    if (!type) throw JavaError("java.lang.NoClassDefFoundError", slashed);
    jobject global = env->NewGlobalRef(type);
    if (!global) throw JavaError("java.lang.OutOfMemoryError", "no room for a global reference");
    // The handle carries the dotted name whichever spelling was asked for.
    return JavaClass(std::make_unique<JniRef>(reflection, global, dotted));
}

std::int32_t JniAndroidBridge::ReadStaticInt(const JavaClass& type, std::string_view field) {
    jclass cls = ClassOf(type);
    JNIEnv* env = reflection->Env();
    JniLocalFrame frame(env, 4);
    // A string_view need not end in a zero byte, which the JNI lookup requires.
    const std::string name(field);
    jfieldID id = env->GetStaticFieldID(cls, name.c_str(), "I");
    if (auto error = reflection->TakePending(env)) {
        // The descriptor "I" is part of the lookup, so a static field of this name with another
        // type, such as long, also ends here. The error is rebuilt to name the class and the field
        // like other bridge errors.
        if (error->ExceptionClass() == "java.lang.NoSuchFieldError") throw NoSuchField(type.ClassName(), field, "int");
        throw std::move(*error);
    }
    return env->GetStaticIntField(cls, id);
}

JavaObject JniAndroidBridge::ReadStaticObject(const JavaClass& type, std::string_view field) {
    jclass cls = ClassOf(type);
    JNIEnv* env = reflection->Env();
    JniLocalFrame frame(env, 8);
    jstring name = JniStrings::ToJava(env, field);
    reflection->ThrowIfPending(env);
    // The field's declared type is not known to the caller, so ask reflection
    // for the field itself.
    jobject reflected = env->CallObjectMethod(cls, reflection->classGetField, name);
    if (auto error = reflection->TakePending(env)) {
        // Reflection reports a missing field with a different class than JNI's lookup does;
        // translating it lets callers test for java.lang.NoSuchFieldError in both readers.
        if (error->ExceptionClass() == "java.lang.NoSuchFieldException")
            throw NoSuchField(type.ClassName(), field, "Object");
        throw std::move(*error);
    }
    const jint modifiers = env->CallIntMethod(reflected, reflection->fieldGetModifiers);
    reflection->ThrowIfPending(env);
    auto fieldType = static_cast<jclass>(env->CallObjectMethod(reflected, reflection->fieldGetType));
    reflection->ThrowIfPending(env);
    const std::string descriptor = reflection->Descriptor(env, fieldType);
    // GetStaticObjectField is valid only for a static field of reference type, so the rest are
    // refused before the read. Descriptors such as "Ljava/lang/String;" and "[I" pass, while a
    // plain "I" does not.
    if ((modifiers & JniReflection::StaticModifier) == 0 || (descriptor[0] != 'L' && descriptor[0] != '['))
        throw NoSuchField(type.ClassName(), field, "Object");
    jfieldID id = env->FromReflectedField(reflected);
    reflection->ThrowIfPending(env);
    return Adopt(env, env->GetStaticObjectField(cls, id));
}

// Strings and arrays become new local references, so the caller must have its frame open already
// and use the values before that frame closes. Object arguments stay borrowed from their handles.
// The result keeps the order of the arguments, one jvalue for each.
std::vector<jvalue> JniAndroidBridge::Marshal(JNIEnv* env, const Args& args) const {
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Arg& arg = args[i];
        jvalue& value = values[i];
        switch (arg.Kind()) {
            case ArgKind::Long: value.j = arg.AsLong(); break;
            case ArgKind::Int: value.i = arg.AsInt(); break;
            case ArgKind::Bool: value.z = arg.AsBool() ? JNI_TRUE : JNI_FALSE; break;
            case ArgKind::String:
                value.l = JniStrings::ToJava(env, arg.AsString());
                reflection->ThrowIfPending(env);
                break;
            case ArgKind::LongArray:
                value.l =
                    NewArray(env, *reflection, arg.AsLongArray(), &JNIEnv::NewLongArray, &JNIEnv::SetLongArrayRegion);
                break;
            case ArgKind::IntArray:
                value.l =
                    NewArray(env, *reflection, arg.AsIntArray(), &JNIEnv::NewIntArray, &JNIEnv::SetIntArrayRegion);
                break;
            case ArgKind::Object: {
                const JavaHandle* handle = arg.AsObject();
                if (!handle) {
                    value.l = nullptr;
                    break;
                }
                const auto* ref = handle->RefAs<JniRef>();
                // A null argument has been dealt with above, so a missing JniRef here means the
                // handle holds another kind of reference.
                if (!ref) throw ForeignHandle("argument");
                value.l = ref->Get();
                break;
            }
        }
    }
    return values;
}

const JniMethod& JniAndroidBridge::Resolve(JNIEnv* env, jclass type, std::string_view className, bool isStatic,
                                           std::string_view method, const Args& args, const std::vector<jvalue>& values,
                                           ResultKind result) {
    const JniMethod* found = resolver->Resolve(env, type, isStatic, method, args, values, result);
    if (!found) {
        // Instance calls pass an empty className, so the runtime class is asked for its name only
        // when the error needs it.
        const std::string name = className.empty() ? reflection->ClassName(env, type) : std::string(className);
        throw NoSuchMethod(name, method, args, isStatic, result);
    }
    return *found;
}

// A null target selects the static variant of each JNI function, and method.returns selects the
// function by return type. The resolver must therefore have found the method for the same kind of
// call, static or instance.
CallResult JniAndroidBridge::Call(JNIEnv* env, jobject target, jclass type, const JniMethod& method,
                                  const std::vector<jvalue>& values) {
    const jvalue* argv = values.data();
    CallResult result;
    jobject returned = nullptr;
    switch (method.returns) {
        case 'Z':
            result.boolValue = (target ? env->CallBooleanMethodA(target, method.id, argv)
                                       : env->CallStaticBooleanMethodA(type, method.id, argv)) == JNI_TRUE;
            break;
        case 'I':
            result.intValue = target ? env->CallIntMethodA(target, method.id, argv)
                                     : env->CallStaticIntMethodA(type, method.id, argv);
            break;
        case 'L':
            returned = target ? env->CallObjectMethodA(target, method.id, argv)
                              : env->CallStaticObjectMethodA(type, method.id, argv);
            break;
        default:
            if (target) {
                env->CallVoidMethodA(target, method.id, argv);
            } else {
                env->CallStaticVoidMethodA(type, method.id, argv);
            }
            break;
    }
    // Must come before Adopt: after a Java exception the returned value means nothing, and
    // NewGlobalRef may not be called while one is pending.
    reflection->ThrowIfPending(env);
    // For results other than objects, `returned` is still null and the object stays empty.
    result.object = Adopt(env, returned);
    return result;
}

CallResult JniAndroidBridge::InvokeStatic(const JavaClass& type, std::string_view method, const Args& args,
                                          ResultKind result) {
    jclass cls = ClassOf(type);
    JNIEnv* env = reflection->Env();
    // Opened before Marshal so that the strings and arrays made there belong to this frame. Three
    // arguments ask for room for 8 + 3 = 11 references.
    JniLocalFrame frame(env, FrameFor(args));
    const std::vector<jvalue> values = Marshal(env, args);
    const JniMethod& found = Resolve(env, cls, type.ClassName(), true, method, args, values, result);
    return Call(env, nullptr, cls, found, values);
}

CallResult JniAndroidBridge::Invoke(const JavaObject& target, std::string_view method, const Args& args,
                                    ResultKind result) {
    jobject object = ObjectOf(target);
    JNIEnv* env = reflection->Env();
    JniLocalFrame frame(env, FrameFor(args));
    // Uses the object's runtime class, so a method declared only in a subclass can be found even
    // when the object came from a field of a broader type.
    jclass cls = env->GetObjectClass(object);
    const std::vector<jvalue> values = Marshal(env, args);
    const JniMethod& found = Resolve(env, cls, {}, false, method, args, values, result);
    return Call(env, object, cls, found, values);
}

// Goes through the same marshalling and overload choice as InvokeStatic but stops before the call,
// so the Java method itself does not run.
std::string JniAndroidBridge::StaticMethodSignature(const JavaClass& type, std::string_view method, const Args& args,
                                                    ResultKind result) {
    // This entry does not pass through CheckedStatic, so it makes its own null check; otherwise
    // ClassOf would report an empty handle as foreign.
    if (!type) throw JavaError("java.lang.NullPointerException", "no class to look in");
    jclass cls = ClassOf(type);
    JNIEnv* env = reflection->Env();
    JniLocalFrame frame(env, FrameFor(args));
    return Resolve(env, cls, type.ClassName(), true, method, args, Marshal(env, args), result).signature;
}

// The instance counterpart, with the overload looked up in the target's runtime class just as
// Invoke does.
std::string JniAndroidBridge::MethodSignature(const JavaObject& target, std::string_view method, const Args& args,
                                              ResultKind result) {
    if (!target) throw JavaError("java.lang.NullPointerException", "no object to look in");
    jobject object = ObjectOf(target);
    JNIEnv* env = reflection->Env();
    JniLocalFrame frame(env, FrameFor(args));
    return Resolve(env, env->GetObjectClass(object), {}, false, method, args, Marshal(env, args), result).signature;
}

}  // namespace engine::android
