#pragma once
// Registration of component, asset, record and enumeration types. A type is
// described once, next to the type, in its .cpp:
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
// Write these at global scope or inside namespace engine. Each one defines
// the type's definition function, engine::DefineType<T>; nothing runs until a
// library's register function calls it. Every library lists its types in one
// register file, with a register function the app and the test fixtures call:
//
//   LD_DEFINE_TYPES(DefinePhysics2DTypes, Rigidbody2D, BoxCollider2D, ...);
//   void RegisterPhysics2DTypes(TypeRegistry& registry) {
//       RegisterCoreTypes(registry);          // what the library builds on
//       DefinePhysics2DTypes(registry);
//   }
//
// LD_DEFINE_TYPES declares each definition it calls, so a type listed there
// without its LD_COMPONENT is a link error and a type defined without being
// listed is simply unknown to scene files (a clear load error). Registering
// is idempotent: a type already registered is left as it is.
//
// A derived type names its registered base with t.Base<BaseType>() so the
// base's fields and operations apply to it too.

#include <concepts>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "engine/core/SubsystemOrder.h"
#include "engine/core/io/FieldCodec.h"

namespace engine {

template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = &registry_.Add(typeid(B), "");
        return *this;
    }

    // Types that are never made from a type name (every object has exactly
    // one Transform) drop the factory.
    TypeBuilder& NoFactory() {
        info_.create = nullptr;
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
        Add(std::move(name), ArgKind::None,
            [fn](Object& o, const Value&) { (static_cast<C&>(static_cast<T&>(o)).*fn)(); });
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

    // Where behaviours of the type run among the others (see SubsystemOrder.h).
    TypeBuilder& ExecutionOrder(SubsystemOrder order) { return ExecutionOrder(static_cast<int>(order)); }
    TypeBuilder& ExecutionOrder(int order) {
        info_.executionOrder = order;
        return *this;
    }

private:
    void Add(std::string name, ArgKind kind, std::function<void(Object&, const Value&)> fn) {
        info_.methods.push_back({std::move(name), kind, std::move(fn)});
    }
    TypeRegistry& registry_;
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
        if constexpr (HoldsReferences<M>())
            f.remap = [member](T& r, const CloneMap& map) { RemapValue(r.*member, map); };
        RecordInfo<T>::Fields().push_back(std::move(f));
        return *this;
    }
    // A rule across fields, run after the record is read; it returns what is
    // wrong, or an empty text when the record is sound.
    RecordBuilder& Check(std::function<std::string(const T&)> check) {
        RecordInfo<T>::Check() = std::move(check);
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
    // clang-format off
    if constexpr (!requires { { &T::FixedUpdate } -> std::same_as<Hook>; }) hooks |= HookFixedUpdate;
    if constexpr (!requires { { &T::Update } -> std::same_as<Hook>; }) hooks |= HookUpdate;
    if constexpr (!requires { { &T::LateUpdate } -> std::same_as<Hook>; }) hooks |= HookLateUpdate;
    if constexpr (!requires { { &T::OnGUI } -> std::same_as<Hook>; }) hooks |= HookOnGUI;
    // clang-format on
    return hooks;
}
}  // namespace detail

// A type's definition: written by LD_COMPONENT, LD_ASSET_TYPE, LD_RECORD or
// LD_ENUM next to the type, called by its library's register function. The
// general template is never used: calling a definition without declaring it
// (LD_DEFINE_TYPES does) stops the build here.
template <class T>
void DefineType(TypeRegistry&) {
    static_assert(sizeof(T) == 0, "declare the type's definition with LD_DEFINE_TYPES in its library's register file");
}

template <class... Ts>
void DefineTypes(TypeRegistry& registry) {
    (DefineType<Ts>(registry), ...);
}

template <class T>
void RegisterType(TypeRegistry& registry, const char* name, void (*build)(TypeBuilder<T>&)) {
    static_assert(std::is_base_of_v<Object, T>);
    if (registry.Find(std::type_index(typeid(T)))) return;
    TypeInfo& info = registry.Add(typeid(T), name);
    info.isComponent = std::is_base_of_v<Component, T>;
    if constexpr (std::is_base_of_v<Behaviour, T>) info.hooks = detail::OverriddenHooks<T>();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Object>(new T()); };
    info.isInstance = [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; };
    TypeBuilder<T> builder(registry, info);
    build(builder);
}

template <class T>
void RegisterRecord(void (*build)(RecordBuilder<T>&)) {
    if (RecordInfo<T>::Registered()) return;
    RecordInfo<T>::Registered() = true;
    RecordBuilder<T> builder;
    build(builder);
}

template <class E>
void RegisterEnum(std::vector<std::pair<std::string, E>> names) {
    std::vector<std::pair<std::string, int>> ints;
    for (auto& [n, v] : names) ints.emplace_back(n, static_cast<int>(v));
    EnumRegistry::Instance().Add(typeid(E), std::move(ints));
}

}  // namespace engine

#define LD_CONCAT_INNER(a, b) a##b
#define LD_CONCAT(a, b) LD_CONCAT_INNER(a, b)

// One macro argument at a time, for lists of up to 256 types.
#define LD_PARENS ()
#define LD_EXPAND(...) LD_EXPAND4(LD_EXPAND4(LD_EXPAND4(LD_EXPAND4(__VA_ARGS__))))
#define LD_EXPAND4(...) LD_EXPAND3(LD_EXPAND3(LD_EXPAND3(LD_EXPAND3(__VA_ARGS__))))
#define LD_EXPAND3(...) LD_EXPAND2(LD_EXPAND2(LD_EXPAND2(LD_EXPAND2(__VA_ARGS__))))
#define LD_EXPAND2(...) LD_EXPAND1(LD_EXPAND1(LD_EXPAND1(LD_EXPAND1(__VA_ARGS__))))
#define LD_EXPAND1(...) __VA_ARGS__
#define LD_FOR_EACH(macro, ...) __VA_OPT__(LD_EXPAND(LD_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define LD_FOR_EACH_STEP(macro, first, ...) macro(first) __VA_OPT__(LD_FOR_EACH_AGAIN LD_PARENS(macro, __VA_ARGS__))
#define LD_FOR_EACH_AGAIN() LD_FOR_EACH_STEP

#define LD_DECLARE_TYPE(Type) \
    template <>               \
    void ::engine::DefineType<Type>(::engine::TypeRegistry&);

// Declares the definitions of the listed types and defines
// `static void Function(TypeRegistry&)` that registers them in that order.
#define LD_DEFINE_TYPES(Function, ...)                                                                       \
    LD_FOR_EACH(LD_DECLARE_TYPE, __VA_ARGS__)                                                                \
    static void Function(::engine::TypeRegistry& registry) { ::engine::DefineTypes<__VA_ARGS__>(registry); } \
    static_assert(true)

#define LD_TYPE_IMPL(Type, Name, Id)                                     \
    static void Id(::engine::TypeBuilder<Type>& t);                      \
    template <>                                                          \
    void ::engine::DefineType<Type>(::engine::TypeRegistry & registry) { \
        ::engine::RegisterType<Type>(registry, Name, &Id);               \
    }                                                                    \
    static void Id([[maybe_unused]] ::engine::TypeBuilder<Type>& t)

// Registers a component or data-asset type under a name used in scene files.
#define LD_COMPONENT_NAMED(Type, Name) LD_TYPE_IMPL(Type, Name, LD_CONCAT(ld_define_type_, __LINE__))
#define LD_COMPONENT(Type) LD_COMPONENT_NAMED(Type, #Type)
#define LD_ASSET_TYPE(Type) LD_COMPONENT_NAMED(Type, #Type)
#define LD_ASSET_TYPE_NAMED(Type, Name) LD_COMPONENT_NAMED(Type, Name)

#define LD_RECORD_IMPL(Type, Id)                               \
    static void Id(::engine::RecordBuilder<Type>& r);          \
    template <>                                                \
    void ::engine::DefineType<Type>(::engine::TypeRegistry&) { \
        ::engine::RegisterRecord<Type>(&Id);                   \
    }                                                          \
    static void Id([[maybe_unused]] ::engine::RecordBuilder<Type>& r)
#define LD_RECORD(Type) LD_RECORD_IMPL(Type, LD_CONCAT(ld_define_record_, __LINE__))

#define LD_ENUM(Type, ...)                                                                   \
    template <>                                                                              \
    void ::engine::DefineType<Type>(::engine::TypeRegistry&) {                               \
        ::engine::RegisterEnum<Type>(std::vector<std::pair<std::string, Type>> __VA_ARGS__); \
    }                                                                                        \
    static_assert(true)
