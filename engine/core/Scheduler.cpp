/*
 * Runs delayed method calls and coroutine sequences against the current runtime's clocks. A
 * sequence runs at once up to its first wait, then each RunSequences pass resumes those whose wait
 * suits that phase. An awaited child becomes a sequence of its own, and its parent sleeps until
 * Finish releases it. Stopping and cancelling just set flags; entries are erased later, so loops
 * over the lists stay valid while flags change.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace detail {
double CurrentGameTime() { return Runtime::Current().timeState.time; }
double CurrentRealtime() { return Runtime::Current().timeState.realtime; }
uint64_t CurrentFrame() { return Runtime::Current().timeState.frameCount; }
}  // namespace detail

void Coroutine::promise_type::unhandled_exception() {
    // A sequence that throws ends; the game goes on.
    try {
        // Rethrows the exception being handled so that its type can be told apart and its message
        // logged.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Timed sequence failed: ") + e.what());
    } catch (...) {
        Debug::LogError("Timed sequence failed");
    }
}

// Runs when one sequence awaits another: the child takes over the parent's owner and starts at
// once, inside the parent's suspension.
void Coroutine::await_suspend(std::coroutine_handle<promise_type> parent) {
    Scheduler& s = Runtime::Current().scheduler();
    Scheduler::Sequence* running = s.FindSequence(s.running_);
    Handle child = Release();
    if (!running || !running->owner) {
        child.destroy();
        // With no live owner the child never runs, and the parent's wait is cleared so that it
        // isn't left waiting for an id that doesn't exist.
        parent.promise().wait = {WaitKind::None, 0, {}, 0, detail::CurrentFrame()};
        return;
    }
    const uint64_t id = s.nextId_++;
    // Must be set before Resume: a child that never suspends finishes inside that call, and Finish
    // looks for this wait to release the parent.
    parent.promise().wait = {WaitKind::Child, 0, {}, id, detail::CurrentFrame()};
    s.sequences_.push_back({id, running->owner, running->ownerRaw, child, s.running_, false});
    s.Resume(s.sequences_.size() - 1);
}

Scheduler::~Scheduler() {
    for (auto& s : sequences_)
        if (s.handle) s.handle.destroy();
}

// The method name is checked here, so a misspelt one is logged when scheduled and nothing is
// queued.
void Scheduler::Invoke(Behaviour& owner, const std::string& method, double at, float repeatRate) {
    const TypeInfo* type = TypeRegistry::Instance().TypeOf(owner);
    if (!type || !type->FindMethod(method)) {
        Debug::LogError("Trying to Invoke method: " + (type ? type->name : std::string("<unregistered>")) + "." +
                        method + " couldn't be called.");
        return;
    }
    invokes_.push_back({Ref<Behaviour>(&owner), &owner, method, at, repeatRate, false});
}

// A null method cancels every pending call of the owner. Owners are compared by address alone.
void Scheduler::CancelInvoke(const Behaviour& owner, const std::string* method) {
    for (auto& i : invokes_)
        if (i.ownerRaw == &owner && (!method || i.method == *method)) i.cancelled = true;
}

bool Scheduler::IsInvoking(const Behaviour& owner, const std::string& method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& i) {
        return !i.cancelled && i.ownerRaw == &owner && i.method == method && i.owner;
    });
}

void Scheduler::RunInvokes(double gameTime) {
    // Due calls in time order; calls scheduled by them wait for the next frame.
    std::vector<size_t> due;
    for (size_t i = 0; i < invokes_.size(); ++i)
        if (!invokes_[i].cancelled && invokes_[i].at <= gameTime + 1e-6) due.push_back(i);
    // Stable, so calls due at the same time keep the order in which they were scheduled.
    std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) { return invokes_[a].at < invokes_[b].at; });
    // Owners and names are copied out because a called method may schedule more, which can
    // reallocate invokes_.
    std::vector<std::pair<Ref<Behaviour>, std::string>> calls;
    for (size_t i : due) {
        PendingInvoke& p = invokes_[i];
        calls.emplace_back(p.owner, p.method);
        // Moves on by one period from the due time, not from now, so the rhythm doesn't drift. Due
        // at 1.0 with a rate of 0.5 and run at 1.2, it is next due at 1.5. A late call runs once
        // per pass.
        if (p.repeatRate > 0) p.at += p.repeatRate;
        else p.cancelled = true;
    }
    std::erase_if(invokes_, [](const PendingInvoke& p) { return p.cancelled || !p.owner; });
    // Checked again, since an earlier call in this batch may have destroyed the owner.
    for (auto& [owner, method] : calls)
        if (owner) InvokeMethod(*owner, method);
}

CoroutineHandle Scheduler::Start(Behaviour& owner, Coroutine routine) {
    if (!routine) return {};
    if (!owner.gameObject().activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + owner.gameObject().name +
                        "' is inactive!");
        return {};
    }
    const uint64_t id = nextId_++;
    // Parent 0 makes this a root sequence, even when started from inside another one, so stopping
    // that other one leaves it running.
    sequences_.push_back({id, Ref<Behaviour>(&owner), &owner, routine.Release(), 0, false});
    Resume(sequences_.size() - 1);
    return {id};
}

// Pointers into sequences_ go stale when a sequence is added, so ids are what is kept across a
// resume.
Scheduler::Sequence* Scheduler::FindSequence(uint64_t id) {
    if (id == 0) return nullptr;
    for (auto& s : sequences_)
        if (s.id == id) return &s;
    return nullptr;
}

void Scheduler::Resume(size_t index) {
    const uint64_t id = sequences_[index].id;
    // Copied out because the resumed body may start sequences and reallocate the vector; the index
    // isn't used after that.
    Coroutine::Handle h = sequences_[index].handle;
    const uint64_t previous = running_;
    running_ = id;
    // Cleared before resuming, because the body sets its next wait while it runs.
    h.promise().wait = {};
    h.resume();
    // Resumes nest when a child starts inside its parent, so the outer id is put back rather than
    // 0.
    running_ = previous;
    if (h.done()) Finish(id);
}

void Scheduler::Finish(uint64_t id) {
    Sequence* s = FindSequence(id);
    if (!s || s->done) return;
    s->done = true;
    const uint64_t parent = s->parent;
    if (s->handle) {
        s->handle.destroy();
        s->handle = {};
    }
    // The parent is released only if it still waits for this very child. It isn't resumed here; a
    // later NextFrame check finds None and goes on.
    if (Sequence* p = FindSequence(parent); p && !p->done && p->handle &&
                                            p->handle.promise().wait.kind == WaitKind::Child &&
                                            p->handle.promise().wait.child == id)
        p->handle.promise().wait.kind = WaitKind::None;
}

void Scheduler::Stop(const Behaviour& owner, CoroutineHandle handle) {
    for (auto& s : sequences_)
        if (s.id == handle.id && s.ownerRaw == &owner && !s.done) {
            // Children of a stopped sequence stop with it.
            const uint64_t id = s.id;
            // Only marked, as a sequence may stop itself and its frame can't be destroyed while it
            // runs.
            s.done = true;
            for (auto& c : sequences_)
                if (c.parent == id) Stop(owner, {c.id});
        }
}

void Scheduler::StopAll(const Behaviour& owner) {
    for (auto& s : sequences_)
        if (s.ownerRaw == &owner) s.done = true;
}

bool Scheduler::Ready(const Sequence& s, WaitKind phase) const {
    const WaitState& w = s.handle.promise().wait;
    const Runtime::TimeState& ts = Runtime::Current().timeState;
    switch (w.kind) {
        case WaitKind::None: return phase == WaitKind::NextFrame;
        // The small tolerance keeps rounding in the summed time from costing an extra frame.
        case WaitKind::Seconds: return phase == WaitKind::NextFrame && ts.time + 1e-6 >= w.until;
        case WaitKind::SecondsRealtime: return phase == WaitKind::NextFrame && ts.realtime + 1e-6 >= w.until;
        // A sequence that began waiting in frame 10 is not ready before frame 11, even if the pass
        // comes later in frame 10.
        case WaitKind::NextFrame: return phase == WaitKind::NextFrame && ts.frameCount > w.frame;
        case WaitKind::EndOfFrame: return phase == WaitKind::EndOfFrame;
        case WaitKind::FixedUpdate: return phase == WaitKind::FixedUpdate;
        case WaitKind::Until: return phase == WaitKind::NextFrame && w.predicate && w.predicate();
        case WaitKind::Child: return false;
    }
    return false;
}

void Scheduler::RunSequences(WaitKind phase) {
    // A snapshot of ids, so sequences started during the pass aren't visited until the next one.
    std::vector<uint64_t> ids;
    ids.reserve(sequences_.size());
    for (const auto& s : sequences_)
        if (!s.done) ids.push_back(s.id);
    for (uint64_t id : ids) {
        Sequence* s = FindSequence(id);
        if (!s || s->done) continue;
        if (!s->owner) {
            s->done = true;
            continue;
        }
        if (!Ready(*s, phase)) continue;
        const size_t index = static_cast<size_t>(s - sequences_.data());
        Resume(index);
    }
    DropFinished();
}

void Scheduler::DropFinished() {
    if (running_ != 0) return;  // never while a sequence is on the stack
    for (auto& s : sequences_)
        if (s.done && s.handle) {
            s.handle.destroy();
            s.handle = {};
        }
    std::erase_if(sequences_, [](const Sequence& s) { return s.done; });
}

void Scheduler::DropDead() {
    for (auto& s : sequences_)
        if (!s.owner) s.done = true;
    DropFinished();
    // Unlike sequences, calls can be erased even while a sequence runs, since RunInvokes works
    // from its own copies.
    std::erase_if(invokes_, [](const PendingInvoke& p) { return p.cancelled || !p.owner; });
}

}  // namespace engine
