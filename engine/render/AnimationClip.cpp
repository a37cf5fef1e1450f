/*
 * Describes keyframed clips to the loader, checks them, and turns a playing time into a value.
 * Each check hands back the first fault it meets as text, or empty text when there is none. A
 * player maps its elapsed time through WrapTime, which takes the clip's end from Duration, then
 * gives the result to each curve's Evaluate.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeBuilder.h"

namespace engine {

namespace {
// std::to_string writes six decimals, so 0.5 arrives as "0.500000" and leaves as "0.5 s"; 2 is cut
// to "2." first, then loses the point.
std::string Seconds(float s) {
    std::string text = std::to_string(s);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text + " s";
}
}  // namespace

LD_ENUM(AnimatedProperty, {{"Position", AnimatedProperty::Position},
                           {"Rotation", AnimatedProperty::Rotation},
                           {"Scale", AnimatedProperty::Scale}});

LD_RECORD(AnimationKey) {
    r.Field("time", &AnimationKey::time);
    r.Field("value", &AnimationKey::value);
}

LD_RECORD(TransformCurve) {
    r.Field("path", &TransformCurve::path);
    r.Field("property", &TransformCurve::property);
    r.Field("keys", &TransformCurve::keys);
    r.Check([](const TransformCurve& c) -> std::string {
        if (c.keys.empty()) return "curve of \"" + c.path + "\" has no keys";
        for (size_t i = 0; i < c.keys.size(); ++i) {
            if (c.keys[i].time < 0)
                return "curve of \"" + c.path + "\": key " + std::to_string(i) + " has a negative time";
            // Equal times are refused too, because Evaluate divides by the gap between
            // neighbouring keys.
            if (i > 0 && c.keys[i].time <= c.keys[i - 1].time)
                return "curve of \"" + c.path + "\": key " + std::to_string(i) + " at " + Seconds(c.keys[i].time) +
                       " does not come after the key before it at " + Seconds(c.keys[i - 1].time);
        }
        return {};
    });
}

LD_RECORD(AnimationClip) {
    r.Field("name", &AnimationClip::name);
    r.Field("length", &AnimationClip::length);
    r.Field("loop", &AnimationClip::loop);
    r.Field("curves", &AnimationClip::curves);
    r.Check([](const AnimationClip& clip) -> std::string {
        if (clip.length < 0) return "clip \"" + clip.name + "\" has a negative length";
        if (clip.length == 0) return {};
        for (const TransformCurve& c : clip.curves)
            if (!c.keys.empty() && c.keys.back().time > clip.length)
                return "clip \"" + clip.name + "\": curve of \"" + c.path + "\" has a key at " +
                       Seconds(c.keys.back().time) + ", past the clip's length of " + Seconds(clip.length);
        return {};
    });
}

Vector3 TransformCurve::Evaluate(float time) const {
    if (keys.empty()) return {0, 0, 0};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave a time between the first and last key, so next has a key before it.
    // With -20 at 0 s and 40 at 0.5 s, time 0.125 gives u = 0.25 and the value -5.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    const float u = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * u;
}

float AnimationClip::Duration() const {
    if (length > 0) return length;
    float latest = 0;
    for (const TransformCurve& c : curves)
        if (!c.keys.empty()) latest = std::max(latest, c.keys.back().time);
    return latest;
}

float AnimationClip::WrapTime(float elapsed) const {
    const float duration = Duration();
    if (duration <= 0) return 0;
    if (!loop) return std::clamp(elapsed, 0.0f, duration);
    // fmod keeps the sign of elapsed: with a duration of 1, -0.25 stays negative and is lifted to
    // 0.75. A time equal to the duration wraps to 0.
    const float wrapped = std::fmod(elapsed, duration);
    return wrapped < 0 ? wrapped + duration : wrapped;
}

}  // namespace engine
