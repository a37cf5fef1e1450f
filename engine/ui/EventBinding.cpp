/*
 * Resolves a call described by names in scene data and performs it on a live object. Invoke finds
 * the target, then the first suitable component that has the method, then chooses the argument and
 * hands all three to InvokeMethod. Failures found on the way are logged and return false.
 */
#include "engine/ui/EventBinding.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

LD_RECORD(EventBinding) {
    r.Field("target", &EventBinding::target);
    r.Field("component", &EventBinding::component);
    r.Field("method", &EventBinding::method);
    r.Field("bool", &EventBinding::boolArgument);
    r.Field("int", &EventBinding::intArgument);
    r.Field("float", &EventBinding::floatArgument);
    r.Field("string", &EventBinding::stringArgument);
    r.Field("object", &EventBinding::objectArgument);
    r.Field("dynamic", &EventBinding::dynamic);
}

bool EventBinding::Invoke(const Value* dynamicArgument) const {
    GameObject* go = target.get();
    if (!go) {
        Debug::LogError("UI binding \"" + method + "\": the target object is missing");
        return false;
    }
    const TypeRegistry& types = TypeRegistry::Instance();
    const TypeInfo* wanted = nullptr;
    if (!component.empty()) {
        // A misspelt type name stops the call here, rather than letting some other component with
        // the same method receive it.
        wanted = types.Find(component);
        if (!wanted) {
            Debug::LogError("UI binding \"" + method + "\": unknown component type \"" + component + "\"");
            return false;
        }
    }
    Component* receiver = nullptr;
    const MethodInfo* info = nullptr;
    for (const auto& c : go->components()) {
        const TypeInfo* t = types.TypeOf(*c);
        // Components without type information are passed over. The first match in the object's
        // component order wins, so that order matters when several have the method.
        if (!t || (wanted && !t->IsA(*wanted))) continue;
        if (const MethodInfo* m = t->FindMethod(method)) {
            receiver = c.get();
            info = m;
            break;
        }
    }
    if (!receiver) {
        // Reached only after the search fails, so a component's own SetActive takes precedence. A
        // dynamic value counts only if it holds a bool; otherwise the constant is used.
        if (method == "SetActive" && component.empty()) {
            go->SetActive(dynamic && dynamicArgument && std::holds_alternative<bool>(*dynamicArgument)
                              ? std::get<bool>(*dynamicArgument)
                              : boolArgument);
            return true;
        }
        Debug::LogError("UI binding: \"" + go->name + "\" has no " + (component.empty() ? "component" : component) +
                        " with an operation \"" + method + "\"");
        return false;
    }
    Value arg;
    if (dynamic && dynamicArgument) {
        // The dynamic value goes on unchanged, without a look at the method's declared argument
        // kind.
        arg = *dynamicArgument;
    } else {
        switch (info->arg) {
            case ArgKind::None: break;
            case ArgKind::Bool: arg = boolArgument; break;
            case ArgKind::Int: arg = intArgument; break;
            case ArgKind::Float: arg = floatArgument; break;
            case ArgKind::String: arg = stringArgument; break;
            case ArgKind::Object: arg = objectArgument; break;
        }
    }
    return InvokeMethod(*receiver, method, arg);
}

}  // namespace engine
