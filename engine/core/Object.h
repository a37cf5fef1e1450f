#pragma once
// Base of everything a scene can refer to: game objects, components and
// assets. Each object carries a liveness token that Ref<T> holds on to, so a
// reference learns that its target was destroyed instead of dangling.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

namespace detail {
struct Liveness {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the process lifetime; never reused.
    uint64_t GetInstanceID() const { return instanceId_; }
    bool IsAlive() const { return liveness_->alive; }

    const std::shared_ptr<detail::Liveness>& liveness() const { return liveness_; }

protected:
    // Called when the object is destroyed (not when its memory goes): from
    // here on every Ref to it tests false.
    void MarkDestroyed() { liveness_->alive = false; }
    friend class Runtime;
    friend class GameObject;

private:
    uint64_t instanceId_;
    std::shared_ptr<detail::Liveness> liveness_;
};

}  // namespace engine
