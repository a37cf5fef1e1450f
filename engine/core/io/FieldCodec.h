/*
 * LoadValue picks one branch for the field's type at compile time and converts the JSON into the
 * caller's variable; arrays and records call it again for their parts, so nesting follows the C++
 * type. A value of the wrong shape ends in LoadContext::Fail or FailMessage, which throw, so code
 * after a check may rely on it. RemapValue walks the same shapes after a copy and hands the Refs
 * it reaches to the CloneMap. Records take part in both through the function tables in RecordInfo,
 * which must be filled before the first load.
 */
#pragma once
// Reading field values from scene data and remapping references after a
// copy, for every field type components may declare: bool, integers, floats,
// text, enumerations (by name), vectors, quaternions (Euler degrees or xyzw),
// colours ("#RRGGBB[AA]" or [r, g, b, a]), gradients, layer masks (names or
// bits), references to objects, components and assets, arrays of any of
// these, and registered plain records (LD_RECORD).

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/io/LoadContext.h"

namespace engine {

// A JSON integer that fits T; false (out untouched) for anything else.
template <class T>
bool ReadInteger(const nlohmann::json& j, T& out) {
    static_assert(std::is_integral_v<T>);
    if (!j.is_number_integer()) return false;
    // The parser stores non-negative integers as unsigned, so they are compared as unsigned here;
    // get<long long> would wrap the largest ones. For T = int, 3000000000 exceeds 2147483647 and
    // is refused.
    if (j.is_number_unsigned()) {
        const auto v = j.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(v);
        return true;
    }
    const auto v = j.get<long long>();
    // Compares by value across signedness, so -1 is refused for an unsigned T, where a plain
    // comparison would convert it to a huge positive number.
    if (!std::in_range<T>(v)) return false;
    out = static_cast<T>(v);
    return true;
}

// A JSON number as a finite float; false (out untouched) for anything else,
// including numbers a float cannot hold (converting those is undefined).
bool ReadFloat(const nlohmann::json& j, float& out);

namespace detail {
inline constexpr const char* kFloatRange = "a finite number from -3.4e38 to 3.4e38";

template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {
    using target = U;
};
template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {
    using element = U;
};

void LoadColor(const nlohmann::json& j, Color& out, LoadContext& ctx);
void LoadGradient(const nlohmann::json& j, Gradient& out, LoadContext& ctx);
void LoadLayerMask(const nlohmann::json& j, LayerMask& out, LoadContext& ctx);
// LoadValue passes the address of x with n = 2, 3 or 4, so the vector types must keep their
// components adjacent and in x, y, z, w order.
void LoadFloats(const nlohmann::json& j, float* out, int n, LoadContext& ctx, const char* what);
void LoadQuaternion(const nlohmann::json& j, Quaternion& out, LoadContext& ctx);
int LoadEnum(const nlohmann::json& j, std::type_index type, LoadContext& ctx);
}  // namespace detail

// Plain records (structs inside arrays and fields) and their fields.
template <class T>
struct RecordInfo {
    struct Field {
        std::string name;
        std::function<void(T&, const nlohmann::json&, LoadContext&)> load;
        std::function<void(T&, const CloneMap&)> remap;
    };
    // The static is built on first use, so a registration that runs during static initialisation
    // finds the list ready, whatever the order. Each T has its own list.
    static std::vector<Field>& Fields() {
        static std::vector<Field> fields;
        return fields;
    }
    // Tells a registered record without fields from a type that was not registered; LoadValue
    // refuses the latter.
    static bool& Registered() {
        static bool registered = false;
        return registered;
    }
    // Rules across fields, checked once the record is read: a non-empty
    // message is a load error at the record's JSON path.
    static std::function<std::string(const T&)>& Check() {
        static std::function<std::string(const T&)> check;
        return check;
    }
};

template <class T>
void LoadValue(const nlohmann::json& j, T& out, LoadContext& ctx);
template <class T>
void RemapValue(T& value, const CloneMap& map);

namespace detail {
// Values that never hold references.
template <class T>
constexpr bool IsLeaf() {
    // A value type added to LoadValue belongs here too: a type missing from the list counts as a
    // possible holder of references, and RemapValue would then treat it as a record.
    return std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, Color> ||
           std::is_same_v<T, Gradient> || std::is_same_v<T, LayerMask> || std::is_same_v<T, Vector2> ||
           std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> || std::is_same_v<T, Vector2Int> ||
           std::is_same_v<T, Vector3Int> || std::is_same_v<T, Quaternion>;
}
}  // namespace detail

// Whether a value of type T may hold references (records are checked per field).
template <class T>
constexpr bool HoldsReferences() {
    // std::vector<std::vector<float>> unwraps twice to float and gives false, while a record gives
    // true even when none of its fields is a reference.
    if constexpr (detail::IsRef<T>::value) return true;
    else if constexpr (detail::IsVector<T>::value) return HoldsReferences<typename detail::IsVector<T>::element>();
    else return !detail::IsLeaf<T>();
}

template <class T>
void LoadValue(const nlohmann::json& j, T& out, LoadContext& ctx) {
    using nlohmann::json;
    // Has to come before the integral branch, since bool is an integral type too and the number 1
    // would otherwise pass for true.
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) ctx.Fail("true or false");
        out = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(detail::LoadEnum(j, typeid(T), ctx));
    } else if constexpr (std::is_integral_v<T>) {
        // Two checks give two messages: for an 8-bit unsigned field, 1.5 reports "an integer" and
        // 300 reports "an integer from 0 to 255".
        if (!j.is_number_integer()) ctx.Fail("an integer");
        if (!ReadInteger(j, out))
            ctx.Fail("an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                     std::to_string(std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) ctx.Fail("a number");
        if constexpr (std::is_same_v<T, float>) {
            if (!ReadFloat(j, out)) ctx.Fail(detail::kFloatRange);
        } else {
            if (!std::isfinite(j.get<double>())) ctx.Fail("a finite number");
            out = j.get<T>();
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) ctx.Fail("a text");
        out = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vector2>) {
        detail::LoadFloats(j, &out.x, 2, ctx, "[x, y]");
    } else if constexpr (std::is_same_v<T, Vector3>) {
        detail::LoadFloats(j, &out.x, 3, ctx, "[x, y, z]");
    } else if constexpr (std::is_same_v<T, Vector4>) {
        detail::LoadFloats(j, &out.x, 4, ctx, "[x, y, z, w]");
    } else if constexpr (std::is_same_v<T, Vector2Int> || std::is_same_v<T, Vector3Int>) {
        constexpr int n = std::is_same_v<T, Vector2Int> ? 2 : 3;
        if (!j.is_array() || j.size() != n) ctx.Fail(n == 2 ? "[x, y] integers" : "[x, y, z] integers");
        for (int i = 0; i < n; ++i)
            if (!ReadInteger(j[static_cast<size_t>(i)], out[i])) ctx.Fail("integers");
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        detail::LoadQuaternion(j, out, ctx);
    } else if constexpr (std::is_same_v<T, Color>) {
        detail::LoadColor(j, out, ctx);
    } else if constexpr (std::is_same_v<T, Gradient>) {
        detail::LoadGradient(j, out, ctx);
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        detail::LoadLayerMask(j, out, ctx);
    } else if constexpr (detail::IsRef<T>::value) {
        using U = typename detail::IsRef<T>::target;
        if constexpr (std::is_same_v<U, GameObject>) {
            out = Ref<GameObject>(ctx.ResolveGameObject(j));
        } else if constexpr (std::is_base_of_v<Component, U>) {
            Component* c = ctx.ResolveComponent(j, typeid(U));
            U* u = dynamic_cast<U*>(c);
            // ResolveComponent returns a component named directly by its id without testing its
            // type, so this check is what refuses a wrong one. A null result stays a null
            // reference.
            if (c && !u) ctx.Fail("a reference to a component of the field's type");
            out = Ref<U>(u);
        } else if constexpr (std::is_base_of_v<Asset, U>) {
            Asset* a = ctx.ResolveAsset(j, typeid(U));
            U* u = dynamic_cast<U*>(a);
            if (a && !u) ctx.Fail("an asset of the field's type");
            out = Ref<U>(u);
        } else {
            static_assert(std::is_base_of_v<Object, U>, "Ref fields must point at engine objects");
            // A Ref to a general base can hold either kind, so the key decides: {"asset": path}
            // goes to the asset cache, and other values, null included, to the object lookup.
            if (j.is_object() && j.contains("asset")) out = Ref<U>(dynamic_cast<U*>(ctx.ResolveAsset(j, typeid(U))));
            else out = Ref<U>(dynamic_cast<U*>(static_cast<Object*>(ctx.ResolveGameObject(j))));
        }
    } else if constexpr (detail::IsVector<T>::value) {
        using E = typename detail::IsVector<T>::element;
        if (!j.is_array()) ctx.Fail("an array");
        // The array replaces what the field held, defaults included; [] leaves it empty.
        out.clear();
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            auto scope = ctx.Push(i);
            // A fresh element each time, so a record in the array starts from its own defaults and
            // takes nothing from the one before.
            E element{};
            LoadValue(j[i], element, ctx);
            out.push_back(std::move(element));
        }
    } else {
        static_assert(std::is_class_v<T>, "unsupported field type");
        if (!RecordInfo<T>::Registered()) ctx.FailMessage("record type is not registered (LD_RECORD)");
        if (!j.is_object()) ctx.Fail("an object with the record's fields");
        // Keys absent from the JSON leave their members as they were, so a record may be given in
        // part: with {"a": 1}, a member b keeps its value.
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto scope = ctx.Push(it.key());
            bool found = false;
            for (auto& f : RecordInfo<T>::Fields()) {
                if (f.name == it.key()) {
                    f.load(out, it.value(), ctx);
                    found = true;
                    break;
                }
            }
            if (!found) ctx.FailMessage("unknown field \"" + it.key() + "\"");
        }
        // Runs after the loop, when the last key has left the path, and sees the old values of
        // fields the JSON left out. An empty function means the record has no such rules.
        if (const auto& check = RecordInfo<T>::Check())
            if (const std::string problem = check(out); !problem.empty()) ctx.FailMessage(problem);
    }
}

template <class T>
void RemapValue(T& value, const CloneMap& map) {
    if constexpr (detail::IsRef<T>::value) {
        map.Remap(value);
    } else if constexpr (detail::IsVector<T>::value) {
        if constexpr (HoldsReferences<typename detail::IsVector<T>::element>())
            for (auto& e : value) RemapValue(e, map);
    } else if constexpr (HoldsReferences<T>()) {
        for (auto& f : RecordInfo<T>::Fields())
            if (f.remap) f.remap(value, map);
    }
}

}  // namespace engine
