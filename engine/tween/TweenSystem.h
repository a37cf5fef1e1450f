#pragma once
// Owns and advances every tween of a runtime. Tweens advance once per frame
// in PostUpdate (after Update, delayed calls and timed sequences), on game
// time unless a tween asks for unscaled time; delays count in the same time.
//
// Lifetime: a tween bound to an object (its target or its link) ends, with
// no completion call, once that object is destroyed, and the system never
// touches it again; a tween bound to nothing is independent of scenes and
// runs to its end across scene loads, completion included.
//
// Callbacks run while the tween list is walked. They may start, kill and
// restart tweens, also their own: new tweens join at the next frame, killed
// ones stop at once and are freed after the walk.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenState.h"

namespace engine {

class Runtime;

class TweenSystem final : public Subsystem {
public:
    explicit TweenSystem(Runtime& runtime);
    ~TweenSystem() override;

    // The current runtime's system, created on first use; nullptr when no
    // runtime is running.
    static TweenSystem* Current();
    // The current runtime's system if it has one yet; never creates one.
    static TweenSystem* Find();

    void PostUpdate() override;
    void AfterSceneLoad() override;

    // Starts a tween of `value` over `duration` seconds (negative counts as
    // 0), filed under `target` when given.
    Tween Add(std::unique_ptr<TweenValue> value, float duration, const Object* target);
    // The live state behind a handle, or nullptr once the tween has ended.
    TweenState* Get(Tween handle);
    const TweenState* Get(Tween handle) const;

    // Advances every tween: game-time tweens by scaledDt, the others by unscaledDt.
    void Advance(float scaledDt, float unscaledDt);

    void Kill(Tween handle, bool complete);
    void Restart(Tween handle, bool includeDelay);
    void Complete(Tween handle);

    // Over the tweens filed under `target`; each returns how many it touched.
    int RestartTarget(const Object& target, bool includeDelay);
    int KillTarget(const Object& target, bool complete);
    bool IsTweening(const Object& target, bool playingOnly) const;
    int KillAll(bool complete);

    int PlayingCount() const;
    int ActiveCount() const;

private:
    struct Slot {
        uint32_t generation = 0;  // 0: free or killed
        std::unique_ptr<TweenState> state;
    };
    // Walks the live tweens in creation order; tweens added meanwhile wait.
    template <class F>
    int ForEachLive(F&& f);
    void Step(TweenState& s, float dt);
    void ApplyProgress(TweenState& s, bool finished);
    void CompleteState(TweenState& s, bool killAfter);
    void Finish(TweenState& s, bool killAfter);
    void RestartState(TweenState& s, bool includeDelay);
    void KillState(TweenState& s);
    void Compact();

    Runtime& runtime_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> order_;  // live slot indices in creation order
    int walking_ = 0;              // > 0 while callbacks may run: no freeing
};

}  // namespace engine
