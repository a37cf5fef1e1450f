/*
 * Keeps tweens in reusable slots, addressed by handles that pair a slot index with a generation,
 * and moves the live ones forward each frame. Advance walks them in creation order: Step spends
 * the delay, reads the start value once, counts loops and has ApplyProgress write the value, then
 * Finish calls the completion callback. Killing only marks a state; Compact frees the slot later,
 * when no walk or callback is running. This lets callbacks add, restart or kill tweens while a
 * state is still in use further up the call stack.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Generations come from one process-wide counter, so a handle kept past its
// runtime (a test's, a previous app run) never names a tween of another.
uint32_t NextGeneration() {
    static std::atomic<uint32_t> next{1};
    uint32_t g = next++;
    if (g == 0) g = next++;  // 0 is no tween
    return g;
}

// Negative, NaN and infinite times all become 0. An infinite dt would keep the loop count in Step
// running forever for an endless tween.
float NonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }
}  // namespace

TweenSystem::TweenSystem(Runtime& runtime) : runtime_(runtime) {}
TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Current() {
    if (!Runtime::HasCurrent()) return nullptr;
    return &Runtime::Current().GetSubsystem<TweenSystem>();
}

TweenSystem* TweenSystem::Find() {
    if (!Runtime::HasCurrent()) return nullptr;
    return Runtime::Current().FindSubsystem<TweenSystem>();
}

Tween TweenSystem::Add(std::unique_ptr<TweenValue> value, float duration, const Object* target) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.generation = NextGeneration();
    // The state lives on the heap, so a TweenState reference held by a walk stays valid when a
    // callback adds a tween and slots_ reallocates.
    slot.state = std::make_unique<TweenState>();
    slot.state->value = std::move(value);
    slot.state->duration = NonNegative(duration);
    if (target) {
        slot.state->target = Ref<Object>(const_cast<Object*>(target));
        // Kept apart from the reference, because a destroyed target reads as empty and would
        // otherwise look like a tween that was never bound.
        slot.state->hasTarget = true;
    }
    order_.push_back(index);
    return Tween(index, slot.generation);
}

TweenState* TweenSystem::Get(Tween handle) {
    if (handle.generation_ == 0 || handle.index_ >= slots_.size()) return nullptr;
    Slot& slot = slots_[handle.index_];
    // A stale handle fails on the generation once its slot is freed or reused; before that, Alive
    // already hides a killed or orphaned state.
    if (slot.generation != handle.generation_ || !slot.state || !slot.state->Alive()) return nullptr;
    return slot.state.get();
}

const TweenState* TweenSystem::Get(Tween handle) const { return const_cast<TweenSystem*>(this)->Get(handle); }

void TweenSystem::PostUpdate() { Advance(runtime_.timeState.deltaTime, runtime_.timeState.unscaledDeltaTime); }

void TweenSystem::AfterSceneLoad() {
    // Tweens of the unloaded scene's objects go now, so counts and
    // IsTweening are right before the next frame.
    Compact();
}

template <class F>
int TweenSystem::ForEachLive(F&& f) {
    ++walking_;
    int touched = 0;
    // The count is fixed before the walk and entries are read by index, since a callback may
    // append to order_ and move its storage.
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenState* s = slots_[order_[i]].state.get();
        if (s && s->Alive() && f(*s)) ++touched;
    }
    --walking_;
    return touched;
}

void TweenSystem::Advance(float scaledDt, float unscaledDt) {
    scaledDt = NonNegative(scaledDt);
    unscaledDt = NonNegative(unscaledDt);
    ForEachLive([&](TweenState& s) {
        Step(s, s.unscaled ? unscaledDt : scaledDt);
        return false;
    });
    Compact();
}

void TweenSystem::Step(TweenState& s, float dt) {
    if (!s.playing || s.complete) return;
    if (s.delayElapsed < s.delay) {
        s.delayElapsed += dt;
        if (s.delayElapsed < s.delay) return;
        // What is left of the frame after the delay goes to the tween: delay 1 with two steps of
        // 0.75 leaves 0.5.
        dt = s.delayElapsed - s.delay;
        s.delayElapsed = s.delay;
    }
    if (!s.started) {
        s.started = true;
        s.value->Start(s.relative);
    }
    bool finished = false;
    if (s.duration <= 0) {
        // A zero-length tween ends on its first update; endless loops of it
        // pass one loop per update.
        if (s.loops < 0) ++s.completedLoops;
        else {
            s.completedLoops = s.loops;
            finished = true;
        }
        s.elapsed = 0;
    } else {
        s.elapsed += dt;
        // One long step can pass several loops: duration 1, 3 loops and dt 2.5 give completedLoops
        // 2 and elapsed 0.5, halfway through the last. The final loop is pinned to the duration
        // instead of wrapping to 0.
        while (s.elapsed >= s.duration) {
            if (s.loops >= 0 && s.completedLoops + 1 >= s.loops) {
                s.completedLoops = s.loops;
                s.elapsed = s.duration;
                finished = true;
                break;
            }
            ++s.completedLoops;
            s.elapsed -= s.duration;
        }
    }
    ApplyProgress(s, finished);
    if (finished) Finish(s, s.autoKill);
}

void TweenSystem::ApplyProgress(TweenState& s, bool finished) {
    int loop = s.completedLoops;
    float t;
    if (finished) {
        // completedLoops already equals loops here, so the last loop run has index loops - 1. With
        // Yoyo and 2 loops that is index 1, so t flips to 0 and the tween ends where it began.
        loop = s.loops > 0 ? s.loops - 1 : 0;
        t = 1.0f;
    } else if (s.duration <= 0) {
        loop = std::max(0, s.completedLoops - 1);
        t = 1.0f;
    } else {
        t = s.elapsed / s.duration;
    }
    if (s.loopType == LoopType::Yoyo && (loop % 2) == 1) t = 1.0f - t;
    s.value->Apply(t, s.ease);
}

void TweenSystem::Finish(TweenState& s, bool killAfter) {
    // Set before the callback, so that completing this tween again from inside it does not call
    // back twice, and a restart, which clears the flag, is noticed below.
    s.complete = true;
    if (s.onComplete) {
        // A copy: the callback may replace the tween's own callback.
        auto callback = s.onComplete;
        // Finish is also reached from Kill and Complete outside a walk; the raised count keeps a
        // nested Compact from freeing s during the callback.
        ++walking_;
        callback();
        --walking_;
    }
    // The callback may have restarted or killed this very tween.
    if (killAfter && s.complete && !s.killed) KillState(s);
}

void TweenSystem::CompleteState(TweenState& s, bool killAfter) {
    if (s.complete) {
        if (killAfter) KillState(s);
        return;
    }
    if (!s.started) {
        // Jumping to the end still needs the start value, since a relative end is computed from
        // it.
        s.started = true;
        s.value->Start(s.relative);
    }
    s.delayElapsed = s.delay;
    if (s.loops < 0) {
        // An endless tween has no last loop; it completes at the end of a forward pass.
        s.value->Apply(1.0f, s.ease);
    } else {
        s.completedLoops = s.loops;
        s.elapsed = s.duration;
        ApplyProgress(s, true);
    }
    Finish(s, killAfter);
}

void TweenSystem::RestartState(TweenState& s, bool includeDelay) {
    // started stays true, so the value's Start does not run again; in ValueTween a second run
    // would add the start to a relative end once more.
    if (s.started) s.value->Apply(0.0f, s.ease);  // back to the start value read at the first start
    s.elapsed = 0;
    s.completedLoops = 0;
    s.delayElapsed = includeDelay ? 0.0f : s.delay;
    s.complete = false;
    s.playing = true;
}

void TweenSystem::KillState(TweenState& s) { s.killed = true; }

void TweenSystem::Kill(Tween handle, bool complete) {
    if (TweenState* s = Get(handle)) {
        if (complete) CompleteState(*s, true);
        else KillState(*s);
    }
}

void TweenSystem::Restart(Tween handle, bool includeDelay) {
    if (TweenState* s = Get(handle)) RestartState(*s, includeDelay);
}

void TweenSystem::Complete(Tween handle) {
    if (TweenState* s = Get(handle)) CompleteState(*s, s->autoKill);
}

int TweenSystem::RestartTarget(const Object& target, bool includeDelay) {
    return ForEachLive([&](TweenState& s) {
        if (s.Target() != &target) return false;
        RestartState(s, includeDelay);
        return true;
    });
}

int TweenSystem::KillTarget(const Object& target, bool complete) {
    return ForEachLive([&](TweenState& s) {
        if (s.Target() != &target) return false;
        if (complete) CompleteState(s, true);
        else KillState(s);
        return true;
    });
}

int TweenSystem::KillAll(bool complete) {
    return ForEachLive([&](TweenState& s) {
        if (complete) CompleteState(s, true);
        else KillState(s);
        return true;
    });
}

bool TweenSystem::IsTweening(const Object& target, bool playingOnly) const {
    for (uint32_t index : order_) {
        const TweenState* s = slots_[index].state.get();
        if (s && s->Alive() && s->Target() == &target && (!playingOnly || (s->playing && !s->complete))) return true;
    }
    return false;
}

int TweenSystem::PlayingCount() const {
    int n = 0;
    for (uint32_t index : order_) {
        const TweenState* s = slots_[index].state.get();
        if (s && s->Alive() && s->playing && !s->complete) ++n;
    }
    return n;
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (uint32_t index : order_) {
        const TweenState* s = slots_[index].state.get();
        if (s && s->Alive()) ++n;
    }
    return n;
}

void TweenSystem::Compact() {
    if (walking_ > 0) return;
    // Frees while it tests: remove_if calls the predicate exactly once per entry, so no index
    // lands in free_ twice, and the survivors keep their creation order.
    auto dead = [&](uint32_t index) {
        Slot& slot = slots_[index];
        if (slot.state && slot.state->Alive()) return false;
        slot.state.reset();
        slot.generation = 0;
        free_.push_back(index);
        return true;
    };
    order_.erase(std::remove_if(order_.begin(), order_.end(), dead), order_.end());
}

}  // namespace engine
