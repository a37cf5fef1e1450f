#pragma once
// One event of an outside SDK: a list of handlers that the SDK raises. Like
// the SDKs' own events, handlers are only ever added; raising calls each of
// them in the order they were added. Raising happens on the main thread, never
// from inside the SDK call that caused the event (the SDK queues it first).

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace sdk {

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    void Add(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }

    // Handlers added while raising are called from the next raise on.
    void Raise(const Args&... args) const {
        const auto handlers = handlers_;
        for (const Handler& h : handlers) h(args...);
    }

    std::size_t HandlerCount() const { return handlers_.size(); }

private:
    std::vector<Handler> handlers_;
};

}  // namespace sdk
