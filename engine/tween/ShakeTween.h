#pragma once
// A position shake: a zig-zag of offsets around the start position. The
// shake makes `vibrato` direction changes per second (at least two); each new
// direction points back the way it came, turned by up to `randomness`
// degrees. With fadeOut the offsets shrink linearly to nothing and the legs
// lengthen towards the end; the last leg always returns to the start, so the
// shake ends exactly where it began. Offsets never exceed the strength: its
// length for a uniform strength, each axis's own for a per-axis strength.
// A uniform shake stays in the xy plane (the world is 2D); a per-axis one
// with a z strength also tilts out of it by up to `randomness` degrees.
// Random draws come from the shared generator (engine::Random), so a seeded
// run shakes the same way every time.

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenValue.h"

namespace engine {

struct ShakeOptions {
    Vector3 strength{1, 1, 1};
    bool perAxis = false;  // strength per axis rather than one length (strength.x)
    int vibrato = 10;
    float randomness = 90;  // degrees, clamped to [0, 180]
    bool snapping = false;  // round positions to whole units
    bool fadeOut = true;
};

class ShakeTween final : public TweenValue {
public:
    ShakeTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
               ShakeOptions options);

    void Start(bool relative) override;
    void Apply(float t, Ease ease) override;

    // The offsets from the start, one per leg (the last is zero), and where
    // each leg ends in [0, 1]; read by tests.
    const std::vector<Vector3>& offsets() const { return offsets_; }
    const std::vector<float>& legEnds() const { return legEnds_; }

private:
    void Plan();
    void Write(const Vector3& offset);

    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    float duration_;
    ShakeOptions options_;
    Vector3 start_{0, 0, 0};
    std::vector<Vector3> offsets_;
    std::vector<float> legEnds_;
};

}  // namespace engine
