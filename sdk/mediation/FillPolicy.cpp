/*
 * Turns mode names into FillMode values and back, and decides each ad request: two modes give a
 * fixed answer, the third draws one bit from a private generator.
 */
#include "sdk/mediation/FillPolicy.h"

#include "engine/core/Random.h"

namespace sdk {

std::optional<FillMode> ParseFillMode(std::string_view text) {
    if (text == "always") return FillMode::Always;
    if (text == "never") return FillMode::Never;
    if (text == "flaky") return FillMode::Flaky;
    return std::nullopt;
}

const char* FillModeName(FillMode mode) {
    switch (mode) {
        case FillMode::Always: return "always";
        case FillMode::Never: return "never";
        case FillMode::Flaky: return "flaky";
    }
    return "?";
}

bool FillPolicy::Fills() {
    switch (mode_) {
        case FillMode::Always: return true;
        case FillMode::Never: return false;
        case FillMode::Flaky: break;
    }
    // Seeded once; a change of mode keeps the state, so returning to Flaky continues the sequence.
    if (!seeded_) {
        state_ = engine::Random::NextUInt();
        seeded_ = true;
    }
    // splitmix64: the same numbers on every platform and standard library.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top bit decides: 1 fills, 0 does not.
    return (z >> 63) != 0;
}

}  // namespace sdk
