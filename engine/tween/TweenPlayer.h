#pragma once
// A tween authored in scene data: moves, scales, rotates or shakes a
// transform, played at start or by name ("Play", "Restart" from a button).
//
// The tween is filed under `tweenTarget` when set, else under the animated
// transform, so Tweens::Restart / Kill on that object reach it; it also ends
// with this component's object. With autoKill off (the default here) the
// tween stays at its end when done, so "Restart" replays it from the start
// value it first read.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;

class TweenPlayer final : public Behaviour {
public:
    enum class Kind { Move, MoveLocal, Scale, Rotate, Shake };

    Ref<GameObject> target;      // the object whose transform is animated; missing: this one
    Ref<Component> tweenTarget;  // what the tween is filed under; missing: the animated transform
    Kind kind = Kind::Move;
    Vector3 to{0, 0, 0};  // end position, scale or Euler degrees; Shake: strength per axis
    float duration = 1;
    float delay = 0;
    Ease ease = kDefaultEase;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool playOnStart = true;
    bool relative = false;  // `to` counts from the start value (not for Shake)
    bool unscaledTime = false;
    bool autoKill = false;
    int vibrato = 10;       // Shake: direction changes per second
    float randomness = 90;  // Shake: degrees
    bool fadeOut = true;    // Shake

    void Start() override;
    void OnDestroy() override;

    // Resumes the tween, or starts it when there is none (yet, or any more).
    void Play();
    // Replays the tween from its beginning, delay included; starts it when there is none.
    void Restart();
    void Pause();
    void Kill();

    Tween tween() const { return tween_; }

private:
    Tween Create();
    Tween tween_;
};

}  // namespace engine
