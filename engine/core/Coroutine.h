#pragma once
// Timed sequences as C++20 coroutines. A member function returning Coroutine
// may `co_await`:
//   WaitForSeconds{s}          s seconds of game time (scaled; paused at 0)
//   WaitForSecondsRealtime{s}  s seconds of unscaled time
//   NextFrame{}                the next frame (after Update)
//   WaitForEndOfFrame{}        the end of this frame
//   WaitForFixedUpdate{}       the end of the next physics step
//   WaitUntil{pred}, WaitWhile{pred}
//   another Coroutine          runs it, resumes when it has finished
// Start one with Behaviour::StartCoroutine; it runs at once up to its first
// wait, then advances on the frame loop.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { None, Seconds, SecondsRealtime, NextFrame, EndOfFrame, FixedUpdate, Until, Child };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // Seconds / SecondsRealtime deadline
    std::function<bool()> predicate;  // Until: resume when true
    uint64_t child = 0;               // Child: id of the awaited sequence
    uint64_t frame = 0;               // frame the wait began
};

class Coroutine {
public:
    struct promise_type {
        WaitState wait;
        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Awaiting a Coroutine inside another runs it as a child sequence.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    Handle handle_{};
};

// Identifies a running sequence; 0 is none.
struct CoroutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(CoroutineHandle, CoroutineHandle) = default;
};

namespace detail {
double CurrentGameTime();
double CurrentRealtime();
uint64_t CurrentFrame();
}  // namespace detail

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const {
        h.promise().wait = {WaitKind::Seconds, detail::CurrentGameTime() + seconds, {}, 0, detail::CurrentFrame()};
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const {
        h.promise().wait = {
            WaitKind::SecondsRealtime, detail::CurrentRealtime() + seconds, {}, 0, detail::CurrentFrame()};
    }
    void await_resume() const noexcept {}
};

namespace detail {
template <WaitKind K>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const {
        h.promise().wait = {K, 0, {}, 0, CurrentFrame()};
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame : detail::SimpleWait<WaitKind::NextFrame> {};
struct WaitForEndOfFrame : detail::SimpleWait<WaitKind::EndOfFrame> {};
struct WaitForFixedUpdate : detail::SimpleWait<WaitKind::FixedUpdate> {};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const {
        h.promise().wait = {WaitKind::Until, 0, predicate, 0, detail::CurrentFrame()};
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate(); }
    void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) const {
        auto p = predicate;
        h.promise().wait = {WaitKind::Until, 0, [p] { return !p(); }, 0, detail::CurrentFrame()};
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
