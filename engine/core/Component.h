#pragma once
// A component belongs to exactly one game object, for its whole life. Plain
// components have no lifecycle; Behaviour adds it.
//
// Look-ups by type (GetComponent<T> and the like) go by the component's
// registered type id: whether a type is a T is found out once per pair of
// types and kept, so the frame never pays for dynamic_cast or type-name
// compares across libraries.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
struct TypeInfo;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // The registered type of this component (its most derived registered type).
    const TypeInfo& GetType() const;
    // The same, or null when its exact type is not registered.
    const TypeInfo* registeredType() const {
        if (!typeResolved_) ResolveType();
        return type_;
    }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    bool IsBehaviour() const { return isBehaviour_; }

protected:
    Component() = default;
    bool isBehaviour_ = false;

private:
    friend class GameObject;
    friend class Runtime;
    friend class ObjectCloner;
    void ResolveType() const;
    GameObject* gameObject_ = nullptr;
    mutable const TypeInfo* type_ = nullptr;
    mutable bool typeResolved_ = false;
    bool destroyQueued_ = false;
};

namespace detail {

uint32_t RegisteredTypeCount();
uint32_t TypeIdOf(const TypeInfo& info);

// Answers "is a component of registered type id N a T?" for one T: asked
// with dynamic_cast the first time for each N, then read from the table.
// The table is sized when first used (types register before main); entries
// are atomic so simulations on several threads may fill it together.
template <class T>
class IsAnswers {
public:
    static bool Of(const Component& c) {
        const TypeInfo* info = c.registeredType();
        static IsAnswers table;
        const uint32_t id = info ? TypeIdOf(*info) : 0;
        if (id == 0 || id >= table.size_) return dynamic_cast<const T*>(&c) != nullptr;
        std::atomic<uint8_t>& slot = table.answers_[id];
        uint8_t a = slot.load(std::memory_order_relaxed);
        if (a == kUnknown) {
            a = dynamic_cast<const T*>(&c) != nullptr ? kYes : kNo;
            slot.store(a, std::memory_order_relaxed);
        }
        return a == kYes;
    }

private:
    static constexpr uint8_t kUnknown = 0, kYes = 1, kNo = 2;
    IsAnswers() : size_(RegisteredTypeCount() + 1), answers_(new std::atomic<uint8_t>[size_]) {
        for (uint32_t i = 0; i < size_; ++i) answers_[i].store(kUnknown, std::memory_order_relaxed);
    }
    uint32_t size_;
    std::unique_ptr<std::atomic<uint8_t>[]> answers_;
};

// The component as a T, or null.
template <class T>
T* As(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
        return IsAnswers<T>::Of(*c) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);  // an interface beside Component
    }
}

}  // namespace detail

}  // namespace engine
