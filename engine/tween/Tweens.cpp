/*
 * Turns each request into a getter and a setter, wraps them in a tween value and hands that to the
 * current runtime's TweenSystem, which steps it. The transform shortcuts capture a raw Transform
 * pointer and file the tween under that same transform, so the system stops using the pointer once
 * the transform is destroyed. Calls that start a tween create the system when needed and log an
 * error without a runtime; calls on existing tweens only look it up and answer 0 or false when
 * there is none.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTween.h"

namespace engine {

namespace {

TweenSystem* SystemToStart() {
    TweenSystem* system = TweenSystem::Current();
    if (!system) Debug::LogError("Tweens: no engine is running; the tween was not started");
    return system;
}

// Without a runtime the result is a default handle. An empty adjust leaves the end as given;
// otherwise it runs when the tween starts, since only then is the start value known.
template <class T>
Tween Start(std::function<T()> getter, std::function<void(T)> setter, T end, float duration, const Object* target,
            typename ValueTween<T>::EndAdjust adjust = {}) {
    TweenSystem* system = SystemToStart();
    if (!system) return {};
    return system->Add(std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), end, std::move(adjust)),
                       duration, target);
}

// The short way round from `from` to `to`, in (-180, 180] degrees.
float ShortestTurn(float from, float to) {
    // fmod keeps the sign of the difference, so d lies between -360 and 360 and one correction is
    // enough: 350 to 10 gives -340, then 20; 10 to 350 gives 340, then -20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// One axis of the world position; the other two stay as they are each frame.
Tween MoveAxis(Transform& t, int axis, float end, float duration) {
    Transform* p = &t;
    return Start<float>([p, axis] { return p->position()[axis]; },
                        [p, axis](float v) {
                            // The position is read again on every write, so a MoveX and a MoveY on
                            // one transform can run together without undoing each other.
                            Vector3 pos = p->position();
                            pos[axis] = v;
                            p->SetPosition(pos);
                        },
                        end, duration, p);
}

Tween Shake(Transform& t, float duration, ShakeOptions options) {
    TweenSystem* system = SystemToStart();
    if (!system) return {};
    Transform* p = &t;
    auto value = std::make_unique<ShakeTween>([p] { return p->localPosition(); },
                                              [p](Vector3 v) { p->SetLocalPosition(v); }, duration, options);
    return system->Add(std::move(value), duration, p);
}

}  // namespace

template <class T>
Tween Tweens::To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                 T end, float duration) {
    return Start<T>(std::move(getter), std::move(setter), end, duration, nullptr);
}

// The body of To is visible only here, so each supported type needs a line here and an extern one
// in the header. Field and Property go through To and take the same types. A new type must also
// work with TweenLerp and TweenAdd.
template Tween Tweens::To<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween Tweens::To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tweens::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween Tweens::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween Tweens::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

Tween Tweens::Move(Transform& t, const Vector3& end, float duration) {
    Transform* p = &t;
    return Start<Vector3>([p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, end, duration, p);
}

Tween Tweens::MoveLocal(Transform& t, const Vector3& end, float duration) {
    Transform* p = &t;
    return Start<Vector3>([p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, end, duration,
                          p);
}

Tween Tweens::MoveX(Transform& t, float endX, float duration) { return MoveAxis(t, 0, endX, duration); }

Tween Tweens::MoveY(Transform& t, float endY, float duration) { return MoveAxis(t, 1, endY, duration); }

Tween Tweens::Scale(Transform& t, const Vector3& end, float duration) {
    Transform* p = &t;
    return Start<Vector3>([p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, end, duration, p);
}

Tween Tweens::Scale(Transform& t, float end, float duration) { return Scale(t, Vector3(end), duration); }

Tween Tweens::Rotate(Transform& t, const Vector3& endDegrees, float duration) {
    Transform* p = &t;
    // Runs after a relative end has been added to the start, so it shortens relative turns too:
    // start 350 with end 10 gets end 370, while a relative 270 from 0 becomes -90.
    auto shortWay = [](const Vector3& start, Vector3& end) {
        for (int i = 0; i < 3; ++i) end[i] = start[i] + ShortestTurn(start[i], end[i]);
    };
    return Start<Vector3>([p] { return p->eulerAngles(); }, [p](Vector3 v) { p->SetEulerAngles(v); }, endDegrees,
                          duration, p, shortWay);
}

Tween Tweens::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool snapping,
                            bool fadeOut) {
    ShakeOptions o;
    o.strength = Vector3(strength);
    o.vibrato = vibrato;
    o.randomness = randomness;
    o.snapping = snapping;
    o.fadeOut = fadeOut;
    return Shake(t, duration, o);
}

Tween Tweens::ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    ShakeOptions o;
    o.strength = strength;
    // Marks strength as given per axis; the overload above leaves this option at its default.
    o.perAxis = true;
    o.vibrato = vibrato;
    o.randomness = randomness;
    o.snapping = snapping;
    o.fadeOut = fadeOut;
    return Shake(t, duration, o);
}

int Tweens::Restart(const Object* target, bool includeDelay) {
    TweenSystem* system = TweenSystem::Find();
    // No system means no tweens, so there is nothing to restart. A null target gives 0 as well; it
    // does not select the tweens bound to nothing.
    return system && target ? system->RestartTarget(*target, includeDelay) : 0;
}

int Tweens::Kill(const Object* target, bool complete) {
    TweenSystem* system = TweenSystem::Find();
    return system && target ? system->KillTarget(*target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenSystem* system = TweenSystem::Find();
    return system ? system->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const Object* target, bool playingOnly) {
    TweenSystem* system = TweenSystem::Find();
    return system && target && system->IsTweening(*target, playingOnly);
}

int Tweens::PlayingCount() {
    TweenSystem* system = TweenSystem::Find();
    return system ? system->PlayingCount() : 0;
}

int Tweens::ActiveCount() {
    TweenSystem* system = TweenSystem::Find();
    return system ? system->ActiveCount() : 0;
}

}  // namespace engine
