/*
 * Keeps the process-wide tables that describe registered types and enumerations, and calls methods
 * by name through them. A type's description lists only its own fields and methods, so lookups
 * follow the base pointers upwards. InvokeMethod ties the parts together: it finds the target's
 * type, then the method, checks the argument and makes the call.
 */
#include "engine/core/Reflection.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"

namespace engine {

// Searches the most derived type first, so its field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// The chain is gathered from derived to base and read backwards: for C derived from B derived from
// A, the fields come out as A, B, C.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& f : (*it)->fields) out.push_back(&f);
    return out;
}

TypeRegistry& TypeRegistry::Instance() {
    // Built on first use, so registrations that run during static initialisation work in whatever
    // order they happen.
    static TypeRegistry registry;
    return registry;
}

// Repeated calls for a type return the same entry, and the first non-empty name sticks. Entries
// are held by pointer, so the reference survives later growth of the table.
TypeInfo& TypeRegistry::Add(std::type_index type, std::string name) {
    auto& slot = byType_[type];
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
        slot->type = type;
        // The slot is already in the map, so the first type gets id 1.
        slot->id = static_cast<uint32_t>(byType_.size());
    }
    // A base named before its own registration gets its name when it registers.
    if (!name.empty() && slot->name.empty()) {
        slot->name = name;
        byName_[name] = slot.get();
    }
    return *slot;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

// An entry that has no name yet counts as not registered.
const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() || it->second->name.empty() ? nullptr : it->second.get();
}

// Matches the exact dynamic type. An object of an unregistered class gives nullptr even when its
// base class is registered.
const TypeInfo* TypeRegistry::TypeOf(const Object& object) const { return Find(std::type_index(typeid(object))); }

// The order follows the hash table, so callers can't rely on it.
std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : byName_) out.push_back(info);
    return out;
}

EnumRegistry& EnumRegistry::Instance() {
    static EnumRegistry registry;
    return registry;
}

void EnumRegistry::Add(std::type_index type, std::vector<std::pair<std::string, int>> names) {
    names_[type] = std::move(names);
}

bool EnumRegistry::Lookup(std::type_index type, std::string_view name, int& out) const {
    auto it = names_.find(type);
    if (it == names_.end()) return false;
    for (const auto& [n, v] : it->second)
        if (n == name) {
            out = v;
            return true;
        }
    return false;
}

// When several names share a value the first registered is returned; a value without a name is
// written as a number.
std::string EnumRegistry::NameOf(std::type_index type, int value) const {
    auto it = names_.find(type);
    if (it != names_.end())
        for (const auto& [n, v] : it->second)
            if (v == value) return n;
    return std::to_string(value);
}

bool EnumRegistry::Contains(std::type_index type, int value) const {
    auto it = names_.find(type);
    if (it == names_.end()) return false;
    int largest = 0;
    for (const auto& named : it->second) {
        if (named.second == value) return true;
        if (named.second < 0) return false;
        largest = std::max(largest, named.second);
    }
    // A set of flags names one value for all the others together
    // (FreezeAll); any combination of their bits is then a value too.
    int rest = 0;
    // With names for 1, 2, 4 and 7, largest and rest are both 7, so 5 is accepted and 8 is not.
    // With 0, 1 and 2, rest is 1 and largest 2, so 3 is no value.
    for (const auto& named : it->second)
        if (named.second != largest) rest |= named.second;
    return rest != 0 && rest == largest && value > 0 && (value & ~largest) == 0;
}

std::string EnumRegistry::Names(std::type_index type) const {
    std::string out;
    auto it = names_.find(type);
    if (it == names_.end()) return out;
    for (const auto& [n, v] : it->second) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

namespace {
// Int and Float methods accept either kind of number, and a method without an argument ignores
// whatever it is given.
bool ArgumentFits(ArgKind kind, const Value& v) {
    switch (kind) {
        case ArgKind::None: return true;
        case ArgKind::Bool: return std::holds_alternative<bool>(v);
        case ArgKind::Int:
        case ArgKind::Float: return std::holds_alternative<int>(v) || std::holds_alternative<float>(v);
        case ArgKind::String: return std::holds_alternative<std::string>(v);
        case ArgKind::Object:
            return std::holds_alternative<Ref<Object>>(v) || std::holds_alternative<std::monostate>(v);
    }
    return false;
}
}  // namespace

bool InvokeMethod(Object& target, std::string_view method, const Value& argument) {
    const TypeInfo* type = TypeRegistry::Instance().TypeOf(target);
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    if (!m) {
        Debug::LogError("Trying to call method " + (type ? type->name : std::string("<unregistered type>")) + "." +
                        std::string(method) + " couldn't be called.");
        return false;
    }
    Value arg = argument;
    // A call without an argument reaches an Object method as an empty Ref, so the method has one
    // kind to unpack.
    if (m->arg == ArgKind::Object && std::holds_alternative<std::monostate>(arg)) arg = Ref<Object>();
    if (!ArgumentFits(m->arg, arg)) {
        Debug::LogError("Method " + type->name + "." + std::string(method) +
                        " called with an argument of the wrong kind");
        return false;
    }
    // The value is passed on as it is held: a Float method may receive an int and has to handle
    // it.
    m->invoke(target, arg);
    return true;
}

}  // namespace engine
