#pragma once
// Ref<T>: the one way a scene thing refers to another. It tests false once
// its target is destroyed (at the end of the frame for Destroy, at once for
// DestroyImmediate) and never dangles: the target's memory may be gone, the
// liveness token it holds is not. "Missing" in game code means `!ref`.

#include <cassert>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // From a live object (or nullptr).
    Ref(T* target) : ptr_(target), life_(target ? target->liveness() : nullptr) {}

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

    bool IsValid() const { return ptr_ != nullptr && life_ && life_->alive; }
    explicit operator bool() const { return IsValid(); }

    // The target, or nullptr when it is missing.
    T* get() const { return IsValid() ? ptr_ : nullptr; }
    T* operator->() const {
        assert(IsValid() && "dereferencing a missing Ref");
        return ptr_;
    }
    T& operator*() const {
        assert(IsValid() && "dereferencing a missing Ref");
        return *ptr_;
    }

    // The target pointer even after destruction: only for identity (map keys,
    // remapping); never dereference it.
    const T* raw() const { return ptr_; }

    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // Two refs are equal when both are missing or both name the same target.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return get() == other.get();
    }
    bool operator==(std::nullptr_t) const { return !IsValid(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::shared_ptr<detail::Liveness> life_;
};

// Downcasts a reference; missing when the target is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace engine
