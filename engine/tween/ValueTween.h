#pragma once
// A tween value between a start read through a getter and a fixed end,
// written through a setter: integers (rounded to nearest), floats, 2D and 3D
// vectors and colours (per component).

#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenValue.h"

namespace engine {

namespace detail {
// Exact at both ends (a * 0 + b * 1 == b), unlike a + (b - a) * t.
inline float TweenLerp(float a, float b, float t) { return a * (1.0f - t) + b * t; }
// In double, so every 32-bit value (a coin balance) comes out exact.
inline int TweenLerp(int a, int b, float t) {
    const double u = t;
    return static_cast<int>(std::lround(static_cast<double>(a) * (1.0 - u) + static_cast<double>(b) * u));
}
inline Vector2 TweenLerp(const Vector2& a, const Vector2& b, float t) { return a * (1.0f - t) + b * t; }
inline Vector3 TweenLerp(const Vector3& a, const Vector3& b, float t) { return a * (1.0f - t) + b * t; }
inline Color TweenLerp(const Color& a, const Color& b, float t) {
    return {TweenLerp(a.r, b.r, t), TweenLerp(a.g, b.g, t), TweenLerp(a.b, b.b, t), TweenLerp(a.a, b.a, t)};
}
inline Color TweenAdd(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
template <class T>
T TweenAdd(const T& a, const T& b) {
    return a + b;
}
}  // namespace detail

template <class T>
class ValueTween final : public TweenValue {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // Adjusts the end once the start is known (rotations take the short way).
    using EndAdjust = std::function<void(const T& start, T& end)>;

    ValueTween(Getter getter, Setter setter, T end, EndAdjust adjust = {})
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), adjust_(std::move(adjust)) {}

    void Start(bool relative) override {
        start_ = getter_ ? getter_() : T{};
        if (relative) end_ = detail::TweenAdd(start_, end_);
        if (adjust_) adjust_(start_, end_);
    }

    void Apply(float t, Ease ease) override {
        if (setter_) setter_(detail::TweenLerp(start_, end_, ApplyEase(ease, t)));
    }

private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    EndAdjust adjust_;
};

}  // namespace engine
