#pragma once
// Helpers of the render tests and the executable's screenshots: fixture
// scenes, pixel comparisons.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Runtime.h"

namespace render_test {

engine::RuntimeOptions Options();
// Loads tests/engine/render/fixtures/<name> (paths inside resolve under assets/).
void LoadFixture(engine::Runtime& runtime, const std::string& name);

// Within `tolerance` (0..255) on r, g and b.
::testing::AssertionResult Near(engine::Color32 actual, const std::string& expectedHex, int tolerance = 10);
::testing::AssertionResult Near(engine::Color32 actual, engine::Color expected, int tolerance = 10);

}  // namespace render_test
