/*
 * Matches a call against the public methods that Java reflection lists for a class and turns the
 * best match into a JNI method ID. Resolve first tries the cached entries for the same name,
 * argument kinds and result kind, then falls back on Search and caches what it finds. An Entry
 * holds raw global references and has no destructor, so code that drops one must call Release
 * first. The cache has no lock, so calls to Resolve on one resolver must not overlap.
 */
#include "engine/platform/android/JniMethodResolver.h"

#include <utility>

#include "engine/platform/android/JniLocalFrame.h"
#include "engine/platform/android/JniReflection.h"
#include "engine/platform/android/JniStrings.h"

namespace engine::android {

namespace {

bool IsReference(const std::string& descriptor) { return descriptor[0] == 'L' || descriptor[0] == '['; }

bool ReturnFits(const std::string& descriptor, ResultKind result) {
    switch (result) {
        // A call that ignores its result may still land on a method returning a boolean, an int or
        // an object. A method returning long ("J") is refused, as JniMethod::returns has no letter
        // for it.
        case ResultKind::Void:
            return descriptor == "V" || descriptor == "Z" || descriptor == "I" || IsReference(descriptor);
        case ResultKind::Bool: return descriptor == "Z";
        case ResultKind::Int: return descriptor == "I";
        case ResultKind::Object: return IsReference(descriptor);
    }
    return false;
}

// The class is not part of the key, so same-named methods of different classes share one list and
// Fits tells them apart by type.
std::string CacheKey(bool isStatic, std::string_view name, const Args& args, ResultKind result) {
    return std::string(name) + (isStatic ? "|static|" : "|") + DescribeArgKinds(args) + "|" + ResultKindName(result);
}

}  // namespace

JniMethodResolver::JniMethodResolver(std::shared_ptr<const JniReflection> reflection_)
    : reflection(std::move(reflection_)) {}

JniMethodResolver::~JniMethodResolver() {
    JNIEnv* env = nullptr;
    // GetEnv does not attach the thread. On an unattached thread the references are left
    // undeleted, since there is no JNIEnv to delete them with.
    if (reflection->Vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return;
    for (auto& [key, entries] : cache) {
        for (auto& entry : entries) Release(env, *entry);
    }
}

void JniMethodResolver::Release(JNIEnv* env, Entry& entry) const {
    if (entry.type) env->DeleteGlobalRef(entry.type);
    for (jclass param : entry.params) {
        if (param) env->DeleteGlobalRef(param);
    }
    // Resetting the fields makes a second Release of the same entry harmless.
    entry.type = nullptr;
    entry.params.clear();
}

const JniMethod* JniMethodResolver::Resolve(JNIEnv* env, jclass type, bool isStatic, std::string_view name,
                                            const Args& args, const std::vector<jvalue>& values, ResultKind result) {
    // Search does not touch the cache, so this reference stays valid across it.
    auto& entries = cache[CacheKey(isStatic, name, args, result)];
    for (const auto& entry : entries) {
        if (Fits(env, *entry, type, args, values)) return &entry->method;
    }
    std::unique_ptr<Entry> found = Search(env, type, isStatic, name, args, values, result);
    if (!found) return nullptr;
    // Entries live on the heap, so the returned pointer survives growth of this vector and lasts
    // until the resolver is destroyed. A failed search adds no entry, so the same call searches
    // again next time.
    entries.push_back(std::move(found));
    return &entries.back()->method;
}

// A cached method serves the call when it was found on the same class and
// every object argument is still an instance of its parameter type (String
// and array arguments fitted by their kind already).
bool JniMethodResolver::Fits(JNIEnv* env, const Entry& entry, jclass type, const Args& args,
                             const std::vector<jvalue>& values) const {
    if (!env->IsSameObject(entry.type, type)) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // For an Object argument params[i] is never null, because Search accepted only a reference
        // type there. A null argument has no class to test and fits as it is.
        if (args[i].Kind() == ArgKind::Object && values[i].l && !env->IsInstanceOf(values[i].l, entry.params[i]))
            return false;
    }
    return true;
}

std::unique_ptr<JniMethodResolver::Entry> JniMethodResolver::Search(JNIEnv* env, jclass type, bool isStatic,
                                                                    std::string_view name, const Args& args,
                                                                    const std::vector<jvalue>& values,
                                                                    ResultKind result) const {
    const JniReflection& r = *reflection;
    // Tells whether argument i can be passed as a parameter of this type. Primitives compare
    // descriptors exactly, so an Int argument fits "I" but not "J". A String argument fits String,
    // CharSequence or Object, since IsAssignableFrom asks whether its first class can be cast to
    // its second.
    const auto argFits = [&](std::size_t i, jclass param, const std::string& descriptor) {
        switch (args[i].Kind()) {
            case ArgKind::Long: return descriptor == "J";
            case ArgKind::Int: return descriptor == "I";
            case ArgKind::Bool: return descriptor == "Z";
            case ArgKind::String: return IsReference(descriptor) && env->IsAssignableFrom(r.stringClass, param);
            case ArgKind::LongArray: return IsReference(descriptor) && env->IsAssignableFrom(r.longArrayClass, param);
            case ArgKind::IntArray: return IsReference(descriptor) && env->IsAssignableFrom(r.intArrayClass, param);
            case ArgKind::Object:
                return IsReference(descriptor) && (!values[i].l || env->IsInstanceOf(values[i].l, param));
        }
        return false;
    };

    JniLocalFrame frame(env, 4);
    auto methods = static_cast<jobjectArray>(env->CallObjectMethod(type, r.classGetMethods));
    r.ThrowIfPending(env);
    const jsize count = env->GetArrayLength(methods);

    std::unique_ptr<Entry> best;
    try {
        for (jsize m = 0; m < count; ++m) {
            // Each method gets its own frame, so a class with hundreds of methods does not pile up
            // local references. The size grows with the parameters: three arguments ask for room
            // for 11. Leaving by continue or by an exception pops the frame too.
            JniLocalFrame iteration(env, static_cast<jint>(8 + args.size()));
            jobject method = env->GetObjectArrayElement(methods, m);
            r.ThrowIfPending(env);
            auto methodName = static_cast<jstring>(env->CallObjectMethod(method, r.methodGetName));
            r.ThrowIfPending(env);
            if (JniStrings::ToUtf8(env, methodName) != name) continue;
            const jint modifiers = env->CallIntMethod(method, r.methodGetModifiers);
            r.ThrowIfPending(env);
            if (((modifiers & JniReflection::StaticModifier) != 0) != isStatic) continue;
            auto params = static_cast<jobjectArray>(env->CallObjectMethod(method, r.methodGetParameterTypes));
            r.ThrowIfPending(env);
            // The counts must be equal before the parameter loop runs, as it indexes params by
            // argument position. A varargs method counts its array as one parameter.
            if (env->GetArrayLength(params) != static_cast<jsize>(args.size())) continue;
            auto returnType = static_cast<jclass>(env->CallObjectMethod(method, r.methodGetReturnType));
            r.ThrowIfPending(env);
            const std::string returns = r.Descriptor(env, returnType);
            if (!ReturnFits(returns, result)) continue;

            std::vector<jclass> paramTypes;
            // The signature grows along with the checks: for (long, int) it goes from "(" to "(J"
            // to "(JI", and the closing bracket and return type follow once the method is
            // accepted. A misfit ends the loop early, and the partial text is thrown away.
            std::string signature = "(";
            bool fits = true;
            for (std::size_t i = 0; i < args.size() && fits; ++i) {
                auto param = static_cast<jclass>(env->GetObjectArrayElement(params, static_cast<jsize>(i)));
                r.ThrowIfPending(env);
                const std::string descriptor = r.Descriptor(env, param);
                fits = argFits(i, param, descriptor);
                signature += descriptor;
                paramTypes.push_back(IsReference(descriptor) ? param : nullptr);
            }
            if (!fits) continue;

            // Among fitting overloads the one whose every parameter type can be
            // assigned to the other's is the more specific, as in Java.
            if (best) {
                // With a String argument, f(String) replaces an earlier f(Object), because String
                // can be assigned to Object and the two differ. In the opposite order f(Object)
                // fails the assignment test and f(String) stays. Equal parameter lists, including
                // empty ones, keep the method found first. Primitive positions are skipped because
                // both candidates have the same type there.
                bool moreSpecific = true;
                bool differs = false;
                for (std::size_t i = 0; i < paramTypes.size(); ++i) {
                    if (!paramTypes[i]) continue;
                    if (!env->IsAssignableFrom(paramTypes[i], best->params[i])) moreSpecific = false;
                    if (!env->IsSameObject(paramTypes[i], best->params[i])) differs = true;
                }
                if (!moreSpecific || !differs) continue;
                Release(env, *best);
            }
            best = std::make_unique<Entry>();
            // The parameter classes are still local references of this iteration's frame, so they
            // must be made global before it is popped.
            best->type = static_cast<jclass>(env->NewGlobalRef(type));
            for (jclass param : paramTypes)
                best->params.push_back(param ? static_cast<jclass>(env->NewGlobalRef(param)) : nullptr);
            best->method.signature = signature + ")" + returns;
            best->method.returns = IsReference(returns) ? 'L' : returns[0];
        }
    } catch (...) {
        // Exceptions from the reflection calls or from a failed frame pass through here, and the
        // references held by the best match so far would otherwise be lost.
        if (best) Release(env, *best);
        throw;
    }
    if (!best) return nullptr;

    const std::string methodName(name);
    // The ID is looked up only for the winner. Static and instance methods need different JNI
    // functions, and the signature must match exactly, return type included.
    best->method.id = isStatic ? env->GetStaticMethodID(type, methodName.c_str(), best->method.signature.c_str())
                               : env->GetMethodID(type, methodName.c_str(), best->method.signature.c_str());
    // TakePending is used instead of ThrowIfPending so that the entry can be released before the
    // error is thrown.
    if (auto error = r.TakePending(env)) {
        Release(env, *best);
        throw std::move(*error);
    }
    return best;
}

}  // namespace engine::android
