#pragma once
// What a tween animates: reads its start value when the tween starts and
// writes the value for a point of progress. The tween system owns the timing
// (delay, loops, direction) and hands values only linear progress in [0, 1]
// of one forward pass; a value applies the easing itself, so values that run
// through several segments (shake) can ease each segment.

#include "engine/tween/Ease.h"

namespace engine {

class TweenValue {
public:
    virtual ~TweenValue() = default;
    // Reads the start value; relative: the end counts from it.
    virtual void Start(bool relative) = 0;
    // Writes the value at linear progress t; t = 1 writes the end exactly.
    virtual void Apply(float t, Ease ease) = 0;
};

}  // namespace engine
