/*
 * Binds the probe's methods to the names that scene data calls them by, and gives the tests their
 * shared options, scene loading and clicks. A test loads a fixture, clicks, then reads what the
 * bindings recorded in the probe.
 */
#include "tests/engine/ui/UIProbe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/TypeBuilder.h"
#include "engine/input/InputSystem.h"

using ui_test::GuiWriter;
using ui_test::UIProbe;

LD_COMPONENT(UIProbe) {
    t.Method("Count", &UIProbe::Count);
    t.Method("AddInt", &UIProbe::AddInt);
    t.Method("Scale", &UIProbe::Scale);
    t.Method("SetLabel", &UIProbe::SetLabel);
    t.Method("SetFlag", &UIProbe::SetFlag);
    t.Method("TakeObject", &UIProbe::TakeObject);
}
LD_COMPONENT(GuiWriter) {}

namespace ui_test {

engine::RuntimeOptions Options() {
    engine::RuntimeOptions o;
    o.seed = 3;
    return o;
}

// ASSERT_TRUE leaves only this function, which must therefore return void.
void LoadFixture(engine::Runtime& runtime, const std::string& name) {
    std::ifstream in(std::string(LD_SOURCE_ROOT) + "/tests/engine/ui/fixtures/" + name);
    ASSERT_TRUE(in) << name;
    runtime.LoadSceneFromJson(nlohmann::json::parse(in), name);
}

// The step between press and release puts them in separate frames; the pointer is moved before it
// is released, so the release happens at its new place.
void Click(engine::Runtime& runtime, engine::Vector2 press, engine::Vector2 release) {
    auto& input = runtime.GetSubsystem<engine::InputSystem>();
    input.Inject(engine::InputEvent::PointerDown(0, press.x, press.y));
    runtime.Step(1.0f / 60.0f);
    input.Inject(engine::InputEvent::PointerMove(release.x, release.y));
    input.Inject(engine::InputEvent::PointerUp(0, release.x, release.y));
    runtime.Step(1.0f / 60.0f);
}

}  // namespace ui_test
