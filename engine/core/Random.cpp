/*
 * Draws its numbers from one Mersenne Twister per thread, so seeding affects only the calling
 * thread.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& Generator() {
    thread_local std::mt19937 gen(5489u);
    return gen;
}
}  // namespace

void Random::InitState(uint64_t seed) {
    std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
    Generator().seed(seq);
}

uint32_t Random::NextUInt() { return static_cast<uint32_t>(Generator()()); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Scales the 32-bit draw to [0, span) in 64 bits, which avoids overflow: a draw of 2147483648
    // with span 10 gives 5.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

float Random::value() { return static_cast<float>(NextUInt() / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
