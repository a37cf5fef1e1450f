#pragma once
// Shared by the SDK and hub tests: a runtime over a fresh data folder with
// quiet logs, and the rows of the analytics file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace sdk_test {

// No project file, a fixed seed; the build list is `scenes` under `assetsRoot`.
engine::RuntimeOptions Options(const std::filesystem::path& dataDir, std::filesystem::path assetsRoot = {},
                               std::vector<std::string> scenes = {});

// Steps frames of `dt` until `seconds` of game time have passed.
void RunFor(engine::Runtime& rt, float seconds, float dt = 0.02f);

struct EventRow {
    std::string action, adType, network, placement;
    std::optional<int64_t> duration;
};
// Every row of the events table, in insertion order; empty for a missing file.
std::vector<EventRow> ReadEvents(const std::filesystem::path& file);

}  // namespace sdk_test
