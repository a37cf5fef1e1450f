#pragma once
// A headless runtime stepped at a fixed 60 Hz with its input system, and
// one-line summaries of edge state so a frame-by-frame table reads at a glance.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

namespace engine::test {

class InputFixture : public ::testing::Test {
protected:
    static RuntimeOptions Options() {
        RuntimeOptions o;
        o.loadProjectFile = false;
        o.seed = 1;
        return o;
    }

    void Play(ScriptedInput script) { input.SetSource(std::make_unique<ScriptedInput>(std::move(script))); }
    void Step() { runtime.Step(1.0f / 60.0f); }

    // "DHU": Down, held and Up of this frame, '-' where false.
    static std::string Edges(bool down, bool held, bool up) {
        return std::string{down ? 'D' : '-', held ? 'H' : '-', up ? 'U' : '-'};
    }

    Runtime runtime{Options()};
    InputSystem& input = runtime.GetSubsystem<InputSystem>();
};

}  // namespace engine::test
