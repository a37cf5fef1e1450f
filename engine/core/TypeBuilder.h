#pragma once
// Registration of component, asset, record and enumeration types. Include
// this in the .cpp of the type and register once, next to the type:
//
//   LD_COMPONENT(GameManager) {
//       t.Field("isInGame", &GameManager::isInGame);
//       t.Field("ExplPrefab", &GameManager::ExplPrefab);
//       t.Method("LevelComplete", &GameManager::LevelComplete);
//       t.ExecutionOrder(-10);
//   }
//   LD_COMPONENT_NAMED(Voxquill::PixelDrawer, "Voxquill.PixelDrawer") { ... }
//   LD_RECORD(Sounds) { r.Field("name", &Sounds::name); }
//   LD_ENUM(Constraint, {{"Landscape", Constraint::Landscape}, {"Portrait", Constraint::Portrait}});
//
// A derived type names its registered base with t.Base<BaseType>() so the
// base's fields and operations apply to it too.

#include <concepts>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "engine/io/FieldCodec.h"

namespace engine {

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = &TypeRegistry::Instance().Add(typeid(B), "");
        return *this;
    }

    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or a base");
        FieldInfo f;
        f.name = std::move(name);
        f.load = [member](Object& o, const nlohmann::json& j, LoadContext& ctx) {
            LoadValue(j, static_cast<C&>(static_cast<T&>(o)).*member, ctx);
        };
        f.copy = [member](const Object& s, Object& d, const CloneMap& map) {
            M& dv = static_cast<C&>(static_cast<T&>(d)).*member;
            dv = static_cast<const C&>(static_cast<const T&>(s)).*member;
            if constexpr (HoldsReferences<M>()) RemapValue(dv, map);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class C>
    TypeBuilder& Method(std::string name, void (C::*fn)()) {
        Add(std::move(name), ArgKind::None, [fn](Object& o, const Value&) { (static_cast<C&>(static_cast<T&>(o)).*fn)(); });
        return *this;
    }
    // A timed sequence started by name.
    template <class C>
    TypeBuilder& Method(std::string name, Coroutine (C::*fn)()) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        Add(std::move(name), ArgKind::None, [fn](Object& o, const Value&) {
            T& self = static_cast<T&>(o);
            self.StartCoroutine((static_cast<C&>(self).*fn)());
        });
        return *this;
    }
    template <class C, class A>
    TypeBuilder& Method(std::string name, void (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        ArgKind kind;
        if constexpr (std::is_same_v<Arg, bool>) kind = ArgKind::Bool;
        else if constexpr (std::is_same_v<Arg, int>) kind = ArgKind::Int;
        else if constexpr (std::is_same_v<Arg, float>) kind = ArgKind::Float;
        else if constexpr (std::is_same_v<Arg, std::string>) kind = ArgKind::String;
        else kind = ArgKind::Object;
        Add(std::move(name), kind, [fn](Object& o, const Value& v) {
            C& self = static_cast<C&>(static_cast<T&>(o));
            if constexpr (std::is_same_v<Arg, bool> || std::is_same_v<Arg, std::string>) {
                (self.*fn)(std::get<Arg>(v));
            } else if constexpr (std::is_same_v<Arg, int>) {
                (self.*fn)(std::holds_alternative<float>(v) ? static_cast<int>(std::get<float>(v)) : std::get<int>(v));
            } else if constexpr (std::is_same_v<Arg, float>) {
                (self.*fn)(std::holds_alternative<int>(v) ? static_cast<float>(std::get<int>(v)) : std::get<float>(v));
            } else if constexpr (detail::IsRef<Arg>::value) {
                using U = typename detail::IsRef<Arg>::target;
                (self.*fn)(Ref<U>(dynamic_cast<U*>(std::get<Ref<Object>>(v).get())));
            } else if constexpr (std::is_pointer_v<Arg>) {
                (self.*fn)(dynamic_cast<Arg>(std::get<Ref<Object>>(v).get()));
            } else {
                static_assert(std::is_pointer_v<Arg>, "unsupported operation argument type");
            }
        });
        return *this;
    }

    TypeBuilder& ExecutionOrder(int order) {
        info_.executionOrder = order;
        return *this;
    }

private:
    void Add(std::string name, ArgKind kind, std::function<void(Object&, const Value&)> fn) {
        info_.methods.push_back({std::move(name), kind, std::move(fn)});
    }
    TypeInfo& info_;
};

template <class T>
class RecordBuilder {
public:
    template <class M>
    RecordBuilder& Field(std::string name, M T::*member) {
        typename RecordInfo<T>::Field f;
        f.name = std::move(name);
        f.load = [member](T& r, const nlohmann::json& j, LoadContext& ctx) { LoadValue(j, r.*member, ctx); };
        if constexpr (HoldsReferences<M>()) f.remap = [member](T& r, const CloneMap& map) { RemapValue(r.*member, map); };
        RecordInfo<T>::Fields().push_back(std::move(f));
        return *this;
    }
};

namespace detail {
// `&T::Update` names Behaviour's own member unless T or a base between
// overrides it; an overload or an override out of reach counts as one.
template <class T>
constexpr uint8_t OverriddenHooks() {
    using Hook = void (Behaviour::*)();
    uint8_t hooks = 0;
    if constexpr (!requires { { &T::FixedUpdate } -> std::same_as<Hook>; }) hooks |= HookFixedUpdate;
    if constexpr (!requires { { &T::Update } -> std::same_as<Hook>; }) hooks |= HookUpdate;
    if constexpr (!requires { { &T::LateUpdate } -> std::same_as<Hook>; }) hooks |= HookLateUpdate;
    if constexpr (!requires { { &T::OnGUI } -> std::same_as<Hook>; }) hooks |= HookOnGUI;
    return hooks;
}
}  // namespace detail

template <class T>
bool RegisterType(const char* name, void (*build)(TypeBuilder<T>&)) {
    static_assert(std::is_base_of_v<Object, T>);
    TypeInfo& info = TypeRegistry::Instance().Add(typeid(T), name);
    info.isComponent = std::is_base_of_v<Component, T>;
    if constexpr (std::is_base_of_v<Behaviour, T>) info.hooks = detail::OverriddenHooks<T>();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Object>(new T()); };
    info.isInstance = [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; };
    TypeBuilder<T> builder(info);
    build(builder);
    return true;
}

template <class T>
bool RegisterRecord(void (*build)(RecordBuilder<T>&)) {
    RecordInfo<T>::Registered() = true;
    RecordBuilder<T> builder;
    build(builder);
    return true;
}

template <class E>
bool RegisterEnum(std::vector<std::pair<std::string, E>> names) {
    std::vector<std::pair<std::string, int>> ints;
    for (auto& [n, v] : names) ints.emplace_back(n, static_cast<int>(v));
    EnumRegistry::Instance().Add(typeid(E), std::move(ints));
    return true;
}

}  // namespace engine

#define LD_CONCAT_INNER(a, b) a##b
#define LD_CONCAT(a, b) LD_CONCAT_INNER(a, b)

#define LD_TYPE_IMPL(Type, Name, Id)                                                                      \
    static void Id(::engine::TypeBuilder<Type>& t);                                                       \
    [[maybe_unused]] static const bool LD_CONCAT(Id, _registered) = ::engine::RegisterType<Type>(Name, &Id); \
    static void Id([[maybe_unused]] ::engine::TypeBuilder<Type>& t)

// Registers a component or data-asset type under a name used in scene files.
#define LD_COMPONENT_NAMED(Type, Name) LD_TYPE_IMPL(Type, Name, LD_CONCAT(ld_register_type_, __LINE__))
#define LD_COMPONENT(Type) LD_COMPONENT_NAMED(Type, #Type)
#define LD_ASSET_TYPE(Type) LD_COMPONENT_NAMED(Type, #Type)
#define LD_ASSET_TYPE_NAMED(Type, Name) LD_COMPONENT_NAMED(Type, Name)

#define LD_RECORD_IMPL(Type, Id)                                                                         \
    static void Id(::engine::RecordBuilder<Type>& r);                                                    \
    [[maybe_unused]] static const bool LD_CONCAT(Id, _registered) = ::engine::RegisterRecord<Type>(&Id); \
    static void Id([[maybe_unused]] ::engine::RecordBuilder<Type>& r)
#define LD_RECORD(Type) LD_RECORD_IMPL(Type, LD_CONCAT(ld_register_record_, __LINE__))

#define LD_ENUM(Type, ...)                                                              \
    [[maybe_unused]] static const bool LD_CONCAT(ld_register_enum_, __LINE__) = \
        ::engine::RegisterEnum<Type>(std::vector<std::pair<std::string, Type>> __VA_ARGS__)
