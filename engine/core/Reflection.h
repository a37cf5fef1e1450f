#pragma once
// Runtime type information for components and data assets: each registered
// type has a name, a factory, its fields (scene data and copying) and its
// named operations (delayed calls, button bindings). Types register once,
// next to the type, with LD_COMPONENT / LD_ASSET_TYPE (see TypeBuilder.h).

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

class Object;
class LoadContext;
class CloneMap;

struct FieldInfo {
    std::string name;
    // Reads the field of `target` from scene data.
    std::function<void(Object& target, const nlohmann::json& value, LoadContext& ctx)> load;
    // Copies the field from src to dst (same type), then points references
    // that lead into the copied tree at their copies.
    std::function<void(const Object& src, Object& dst, const CloneMap& map)> copy;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Object& target, const Value& argument)> invoke;
};

// The per-frame callbacks of a behaviour; the runtime walks, for each, only
// the behaviours whose type overrides it.
enum BehaviourHook : uint8_t {
    HookFixedUpdate = 1 << 0,
    HookUpdate = 1 << 1,
    HookLateUpdate = 1 << 2,
    HookOnGUI = 1 << 3,
    AllBehaviourHooks = HookFixedUpdate | HookUpdate | HookLateUpdate | HookOnGUI,
};

struct TypeInfo {
    std::string name;
    uint32_t id = 0;  // dense, from 1, in order of registration
    // The hooks the type overrides (behaviours; found at registration from
    // the member types, so an override anywhere below Behaviour counts).
    uint8_t hooks = AllBehaviourHooks;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    int executionOrder = 0;
    bool isComponent = false;
    std::function<std::unique_ptr<Object>()> create;  // empty for abstract types
    // Returns the object as T* for the registered type (nullptr if it is not).
    std::function<bool(const Object&)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view fieldName) const;     // also in bases
    const MethodInfo* FindMethod(std::string_view methodName) const;  // also in bases
    bool IsA(const TypeInfo& other) const;
    // Fields of the bases first, then this type's.
    std::vector<const FieldInfo*> AllFields() const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    TypeInfo& Add(std::type_index type, std::string name);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // The most derived registered type of a live object.
    const TypeInfo* TypeOf(const Object& object) const;
    std::vector<const TypeInfo*> All() const;
    // Ids run from 1 to count().
    uint32_t count() const { return static_cast<uint32_t>(byType_.size()); }

private:
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
};

// Enumerations readable by name from scene data.
class EnumRegistry {
public:
    static EnumRegistry& Instance();
    void Add(std::type_index type, std::vector<std::pair<std::string, int>> names);
    // False when the type has no names registered or the name is unknown.
    bool Lookup(std::type_index type, std::string_view name, int& out) const;
    std::string NameOf(std::type_index type, int value) const;
    // Whether value is one the type's names stand for, or for a set of flags
    // (one name for all the others together) a combination of their bits.
    // False for types without names.
    bool Contains(std::type_index type, int value) const;
    std::string Names(std::type_index type) const;  // "A, B, C" for messages

private:
    std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>> names_;
};

// Calls a registered operation by name; false (with an error in the log) when
// the target's type has no such operation or the argument does not fit.
bool InvokeMethod(Object& target, std::string_view method, const Value& argument = {});

}  // namespace engine
