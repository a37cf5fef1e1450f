/*
 * Loads JSON scene fixtures into a runtime and compares pixels with expected colours channel by
 * channel; the hex overload of Near parses its string and hands over to the colour one.
 */
#include "tests/support/RenderTestUtil.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace render_test {

engine::RuntimeOptions Options() {
    engine::RuntimeOptions o;
    o.seed = 7;
    return o;
}

void LoadFixture(engine::Runtime& runtime, const std::string& name) {
    std::ifstream in(std::string(LD_SOURCE_ROOT) + "/tests/engine/render/fixtures/" + name);
    // ASSERT_TRUE returns from this function only, so a caller carries on after a missing file
    // unless it checks for a fatal failure.
    ASSERT_TRUE(in) << name;
    runtime.LoadSceneFromJson(nlohmann::json::parse(in), name);
}

::testing::AssertionResult Near(engine::Color32 a, engine::Color e, int tolerance) {
    const engine::Color32 x = engine::Color32::From(e);
    // Alpha is not compared. With tolerance 10, an expected red of 100 matches 90 to 110, both
    // ends included.
    const bool ok =
        std::abs(a.r - x.r) <= tolerance && std::abs(a.g - x.g) <= tolerance && std::abs(a.b - x.b) <= tolerance;
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(a.r) << ", " << int(a.g) << ", " << int(a.b)
                                         << ") expected (" << int(x.r) << ", " << int(x.g) << ", " << int(x.b)
                                         << ") within " << tolerance;
}

::testing::AssertionResult Near(engine::Color32 a, const std::string& hex, int tolerance) {
    engine::Color c;
    if (!engine::Color::FromHex(hex, c)) return ::testing::AssertionFailure() << "bad colour " << hex;
    return Near(a, c, tolerance);
}

}  // namespace render_test
