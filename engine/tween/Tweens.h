#pragma once
// Starting tweens, and acting on all tweens filed under one target.
//
//   Tweens::To(getter, setter, 250, 1.0f);                        // int 0 -> 250 over 1 s
//   Tweens::Move(coin.transform(), targetPos, 1.0f).OnComplete(landed);
//   Tweens::Field(*camera, &Camera::orthographicSize, 7.5f, 0.5f); // any Object's field
//   Tweens::ShakePosition(cam.transform(), 0.5f, 0.25f, 10, 90, false, true);
//   Tweens::Restart(particles);                                     // its tweens, from the top
//
// Every tween eases with out-quad unless told otherwise and starts at once
// (after its delay); the value it starts from is read then. The shortcuts
// for transforms and fields file the tween under that object, so it ends
// with it; a tween from To() is bound to nothing until SetTarget/SetLink.
// Without a running runtime nothing starts and the handle is inactive.

#include <functional>
#include <type_traits>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

class Tweens {
public:
    // A value of type T (int, float, Vector2, Vector3 or Color) from
    // getter() to end over `duration` seconds, written through setter.
    template <class T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration);

    // A public field of any engine object (a camera's orthographicSize, a
    // motor's speed), filed under that object.
    template <class C, class T>
    static Tween Field(C& target, T C::*field, std::type_identity_t<T> end, float duration) {
        static_assert(std::is_base_of_v<Object, C>, "the target must be an engine object");
        C* p = &target;
        return To<T>([p, field] { return p->*field; }, [p, field](T v) { p->*field = v; }, end, duration).SetTarget(p);
    }
    // A property read and written through member functions, filed under the object.
    template <class C, class T>
    static Tween Property(C& target, T (C::*get)() const, void (C::*set)(T), std::type_identity_t<T> end,
                          float duration) {
        static_assert(std::is_base_of_v<Object, C>, "the target must be an engine object");
        C* p = &target;
        return To<T>([p, get] { return (p->*get)(); }, [p, set](T v) { (p->*set)(v); }, end, duration).SetTarget(p);
    }

    // Transform shortcuts, filed under the transform.
    static Tween Move(Transform& t, const Vector3& end, float duration);       // world position
    static Tween MoveLocal(Transform& t, const Vector3& end, float duration);  // local position
    static Tween MoveX(Transform& t, float endX, float duration);              // world x only
    static Tween MoveY(Transform& t, float endY, float duration);              // world y only
    static Tween Scale(Transform& t, const Vector3& end, float duration);      // local scale
    static Tween Scale(Transform& t, float end, float duration);
    // World Euler angles in degrees; each axis turns the short way (at most 180).
    static Tween Rotate(Transform& t, const Vector3& endDegrees, float duration);

    // Shakes the local position (see ShakeTween.h): `vibrato` direction
    // changes per second, each within `randomness` degrees of reversing,
    // never farther than `strength` (a length, or per axis), shrinking to
    // nothing with fadeOut; it ends exactly at the position it started from.
    static Tween ShakePosition(Transform& t, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

    // Every live tween filed under `target` (nullptr: none) restarts from
    // its beginning, start value and delay included. Returns how many.
    static int Restart(const Object* target, bool includeDelay = true);
    // Ends every tween filed under `target`; complete: each jumps to its end
    // and calls its completion first. Returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    // A live tween is filed under `target` (and, with playingOnly, playing).
    static bool IsTweening(const Object* target, bool playingOnly = false);
    // Tweens playing now (not paused, not completed); delayed ones count.
    static int PlayingCount();
    // Tweens alive, playing or not.
    static int ActiveCount();
};

extern template Tween Tweens::To<int>(std::function<int()>, std::function<void(int)>, int, float);
extern template Tween Tweens::To<float>(std::function<float()>, std::function<void(float)>, float, float);
extern template Tween Tweens::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
extern template Tween Tweens::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
extern template Tween Tweens::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

}  // namespace engine
