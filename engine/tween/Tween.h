#pragma once
// Handle to a running tween (see Tweens.h to start one). A handle is two
// small numbers, cheap to copy and keep; it names its tween by slot and
// generation, so a handle to a tween that has ended (completed, killed, or
// dropped with its target) is detected and every call on it does nothing.
//
// The setters chain and are meant to be called right after creation, in the
// same frame: `Tweens::Move(t, end, 1).SetEase(Ease::InOutSine).OnComplete(f);`
// A tween's start value is read when it starts, i.e. after its delay.

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class Object;
class GameObject;

enum class LoopType {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // odd loops run back from the end value to the start value
};

class Tween {
public:
    // A handle that names no tween (IsActive() is false).
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Seconds to wait before starting; counted in the tween's own time.
    Tween& SetDelay(float seconds);
    // Called once when the last loop ends (not when the tween is killed
    // without completing). The callback may start and kill tweens freely.
    Tween& OnComplete(std::function<void()> callback);
    // loops: 1 plays once, -1 loops forever (never completes); 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: advances on unscaled time (keeps running while the game is paused).
    Tween& SetUpdate(bool unscaledTime);
    // The end value counts from the start value (end = start + given end).
    Tween& SetRelative(bool relative = true);
    // false: the tween stays alive at its end when it completes, so it can be
    // restarted; it still dies with its target. Default true.
    Tween& SetAutoKill(bool autoKill);
    // Files the tween under `target` (for Tweens::Restart/Kill/IsTweening) and
    // ends it, without completion, when the target is destroyed. nullptr
    // unbinds it: the tween then survives scene loads.
    Tween& SetTarget(const Object* target);
    // Ends the tween, without completion, when `link` is destroyed; the
    // target it is filed under stays as it is.
    Tween& SetLink(const GameObject* link);

    // complete: jump to the end value and call the completion first.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // From the beginning: start value, loops and delay (when includeDelay).
    void Restart(bool includeDelay = true);
    // Jumps to the end value and completes (kills it unless auto-kill is off).
    void Complete();

    // The tween exists: not killed, not completed and auto-killed, target alive.
    bool IsActive() const;
    // Active, not paused, not completed (true while waiting out its delay).
    bool IsPlaying() const;
    // Completed and kept (auto-kill off); an auto-killed tween is gone instead.
    bool IsComplete() const;
    // Completed loops so far.
    int CompletedLoops() const;

    friend bool operator==(const Tween&, const Tween&) = default;

private:
    friend class TweenSystem;
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0: no tween
};

}  // namespace engine
