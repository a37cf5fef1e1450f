#pragma once
// What a button click or a toggle change calls: the bindings from scene data
// ("onClick": {"calls": [...]}, see EventBinding), then the listeners added
// by code, in the order they were added. Copying an object copies the
// bindings, not the code listeners.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/ui/EventBinding.h"

namespace engine {

using ListenerId = uint64_t;

template <class... Args>
class UIEvent {
public:
    std::vector<EventBinding> calls;

    UIEvent() = default;
    UIEvent(const UIEvent& other) : calls(other.calls) {}
    UIEvent& operator=(const UIEvent& other) {
        calls = other.calls;
        return *this;
    }

    ListenerId AddListener(std::function<void(Args...)> listener) {
        const ListenerId id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        if constexpr (sizeof...(Args) == 1) {
            const Value dynamicValue{args...};
            for (const auto& c : calls) c.Invoke(&dynamicValue);
        } else {
            for (const auto& c : calls) c.Invoke(nullptr);
        }
        // A listener may add or remove listeners; walk a copy.
        const auto current = listeners_;
        for (const auto& [id, fn] : current)
            if (fn) fn(args...);
    }

private:
    std::vector<std::pair<ListenerId, std::function<void(Args...)>>> listeners_;
    ListenerId nextId_ = 1;
};

using ButtonClickedEvent = UIEvent<>;
using ToggleEvent = UIEvent<bool>;

}  // namespace engine
