#pragma once
// Keyframed motion of an object's child transforms, played by the Animator.
// A clip holds curves; each curve moves one property (local position, local
// rotation or local scale) of the transform at `path` (names separated by
// '/', relative to the animator's object; empty is the object itself).
// Values between keys are linear; rotations are Euler angles in degrees
// lerped axis by axis, so a swing from -25 to 25 passes through 0 and a key
// of 360 after 0 is a whole turn. Before the first key a curve holds the
// first value, after the last key the last one.
//
//   "clips": [{"name": "Wave", "length": 1, "curves": [
//       {"path": "Body/ArmR", "property": "Rotation",
//        "keys": [{"time": 0, "value": [0, 0, -20]}, {"time": 0.5, "value": [0, 0, 40]},
//                 {"time": 1, "value": [0, 0, -20]}]}]}]
//
// Bad data (no keys, negative or unordered times, keys past the length) is a
// load error at the clip's place in the file.

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class AnimatedProperty { Position, Rotation, Scale };

struct AnimationKey {
    float time = 0;  // seconds from the clip's start
    Vector3 value{0, 0, 0};
};

struct TransformCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;  // at least one, times strictly increasing

    Vector3 Evaluate(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; 0: up to the latest key of any curve
    bool loop = true;
    std::vector<TransformCurve> curves;

    float Duration() const;
    // The time within the clip that `elapsed` seconds of playing reach:
    // wrapped into [0, duration) when looping, held at the end otherwise.
    float WrapTime(float elapsed) const;
};

}  // namespace engine
