#pragma once
// The kit's events: an ordered list of handlers, each identified by the pair
// (listening object, operation), so a listener removes exactly what it
// added. Raising walks a copy of the list, so a handler may add or remove
// handlers; raising a list with no handlers does nothing. Adding the same
// pair twice calls it twice; removing takes the last one added. A listener
// that goes away must remove its handlers first (the kit's components do
// so when they are disabled, released or destroyed).

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Voxquill {

template <class... Args>
class KitEvent {
public:
    template <class C>
    void Add(C* owner, void (C::*operation)(Args...)) {
        handlers_.push_back({owner, Key(operation), [owner, operation](Args... a) { (owner->*operation)(a...); }});
    }
    template <class C>
    void Remove(C* owner, void (C::*operation)(Args...)) {
        Remove(owner, Key(operation));
    }

    // Handlers that are not member operations (tools, tests) name
    // themselves with an owner and a key of their own.
    void Add(const void* owner, std::string key, std::function<void(Args...)> call) {
        handlers_.push_back({owner, std::move(key), std::move(call)});
    }
    void Remove(const void* owner, const std::string& key) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
            if (it->owner == owner && it->key == key) {
                handlers_.erase(std::next(it).base());
                return;
            }
    }

    void Raise(Args... args) const {
        const auto current = handlers_;
        for (const auto& h : current) h.call(args...);
    }

    int size() const { return static_cast<int>(handlers_.size()); }

private:
    template <class M>
    static std::string Key(M operation) {
        std::string key(sizeof operation, '\0');
        std::memcpy(key.data(), &operation, sizeof operation);
        return key;
    }
    struct Handler {
        const void* owner;
        std::string key;
        std::function<void(Args...)> call;
    };
    std::vector<Handler> handlers_;
};

}  // namespace Voxquill
