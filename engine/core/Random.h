#pragma once
// The one shared uniform random generator. InitState(seed) makes a run
// repeatable; the sequence is the same on every platform.

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    // Integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max].
    static float Range(float min, float max);
    // Float in [0, 1].
    static float value();
    static uint32_t NextUInt();
};

}  // namespace engine
