#pragma once
// The state of one tween inside the tween system: its value, timing,
// bindings and progress. Internal to the tween module; game code holds a
// Tween handle instead.

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace engine {

struct TweenState {
    std::unique_ptr<TweenValue> value;

    // Settings.
    float duration = 0;
    float delay = 0;
    Ease ease = kDefaultEase;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false;
    bool autoKill = true;
    std::function<void()> onComplete;

    // Bindings: a bound tween dies with what it is bound to.
    Ref<Object> target;
    bool hasTarget = false;
    Ref<Object> link;
    bool hasLink = false;

    // Progress.
    float delayElapsed = 0;
    float elapsed = 0;  // within the current loop
    int completedLoops = 0;
    bool started = false;  // start value read
    bool playing = true;
    bool complete = false;
    bool killed = false;

    // A tween whose target or link was destroyed.
    bool Orphaned() const { return (hasTarget && !target) || (hasLink && !link); }
    bool Alive() const { return !killed && !Orphaned(); }
    const Object* Target() const { return hasTarget ? target.get() : nullptr; }
};

}  // namespace engine
