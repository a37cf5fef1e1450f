/*
 * Plans a whole shake when it starts and then plays it back by progress. Start reads the position
 * and has Plan fill two parallel lists: where each leg ends in progress, and the offset it ends
 * on. Apply finds the current leg, eases between its two offsets and lets Write add the start
 * position. Until Start has run there is no plan and Apply does nothing.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Random.h"
#include "engine/tween/ValueTween.h"

namespace engine {

ShakeTween::ShakeTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                       ShakeOptions options)
    : getter_(std::move(getter)), setter_(std::move(setter)), duration_(duration), options_(options) {
    options_.randomness = Mathf::Clamp(options_.randomness, 0.0f, 180.0f);
    options_.vibrato = std::max(options_.vibrato, 0);
}

void ShakeTween::Start(bool /*relative*/) {
    start_ = getter_ ? getter_() : Vector3{0, 0, 0};
    Plan();
}

void ShakeTween::Plan() {
    const float perSecond = static_cast<float>(options_.vibrato) * std::max(duration_, 0.0f);
    // The fraction is dropped: vibrato 10 over 0.55 seconds gives 5 legs. Two is the least that
    // can go out and come back.
    const int legs = std::max(2, static_cast<int>(perSecond));

    // With fade-out each leg is longer than the one before (leg i weighs
    // i + 1), so the shake settles instead of stopping abruptly.
    legEnds_.assign(static_cast<size_t>(legs), 0.0f);
    float sum = 0;
    // Four fading legs weigh 1, 2, 3 and 4, sum 10, and so end at 0.1, 0.3, 0.6 and 1.
    for (int i = 0; i < legs; ++i) sum += options_.fadeOut ? static_cast<float>(i + 1) : 1.0f;
    float acc = 0;
    for (int i = 0; i < legs; ++i) {
        acc += options_.fadeOut ? static_cast<float>(i + 1) : 1.0f;
        legEnds_[static_cast<size_t>(i)] = acc / sum;
    }
    legEnds_.back() = 1.0f;

    const bool tilt = options_.perAxis && options_.strength.z != 0.0f;
    offsets_.assign(static_cast<size_t>(legs), Vector3{0, 0, 0});
    float angle = Random::Range(0.0f, 360.0f);
    // Stops one short, so the last offset keeps the zero assigned above and the final leg leads
    // back to the start.
    for (int i = 0; i < legs - 1; ++i) {
        // Turns right round, then strays: from 30 degrees with randomness 90 the next angle lies
        // between -240 and -60. Randomness 0 shakes along a single line.
        if (i > 0) angle = angle - 180.0f + Random::Range(-options_.randomness, options_.randomness);
        const float rad = angle * Mathf::Deg2Rad;
        Vector3 dir{std::cos(rad), std::sin(rad), 0.0f};
        if (tilt) dir = QuaternionAngleAxis(Random::Range(-options_.randomness, options_.randomness), {0, 1, 0}) * dir;
        const float fade = options_.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(legs) : 1.0f;
        const Vector3 scale = options_.perAxis ? options_.strength : Vector3(options_.strength.x);
        offsets_[static_cast<size_t>(i)] = dir * scale * fade;
    }
}

void ShakeTween::Write(const Vector3& offset) {
    if (!setter_) return;
    Vector3 p = start_ + offset;
    if (options_.snapping) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
    setter_(p);
}

void ShakeTween::Apply(float t, Ease ease) {
    if (offsets_.empty()) return;
    if (t >= 1.0f) {
        // Written without the rounding that snapping applies in Write.
        if (setter_) setter_(start_);  // exactly where it began
        return;
    }
    t = std::max(t, 0.0f);
    // Finds the first leg ending after t, so a t exactly on a boundary belongs to the next leg.
    // With ends 0.1, 0.3, 0.6 and 1, t = 0.45 picks leg 2 at u = 0.5.
    const auto it = std::upper_bound(legEnds_.begin(), legEnds_.end(), t);
    const size_t k = std::min(static_cast<size_t>(it - legEnds_.begin()), legEnds_.size() - 1);
    const float from = k == 0 ? 0.0f : legEnds_[k - 1];
    const float span = legEnds_[k] - from;
    const float u = span > 0 ? (t - from) / span : 1.0f;
    const Vector3 a = k == 0 ? Vector3{0, 0, 0} : offsets_[k - 1];
    // The ease shapes each leg separately, not the shake as a whole.
    Write(detail::TweenLerp(a, offsets_[k], ApplyEase(ease, u)));
}

}  // namespace engine
