#pragma once
// Whether the local ad network has an ad for a request. `Always` and `Never`
// are for steering runs and tests; `Flaky` fills about half the requests, in a
// sequence that repeats for the same engine seed (the policy seeds its own
// generator from the engine's on its first flaky draw, so the game's random
// sequence moves by at most one draw and only in flaky mode).

#include <cstdint>
#include <optional>
#include <string_view>

namespace sdk {

enum class FillMode { Always, Never, Flaky };

// "always", "never", "flaky"; nothing for any other text.
std::optional<FillMode> ParseFillMode(std::string_view text);
const char* FillModeName(FillMode mode);

class FillPolicy {
public:
    void SetMode(FillMode mode) { mode_ = mode; }
    FillMode mode() const { return mode_; }

    // One request's outcome.
    bool Fills();

private:
    FillMode mode_ = FillMode::Always;
    bool seeded_ = false;
    uint64_t state_ = 0;
};

}  // namespace sdk
