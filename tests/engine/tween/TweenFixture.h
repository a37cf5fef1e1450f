#pragma once
// A headless runtime stepped at a fixed frame time of 1/8 s (exact in binary,
// so elapsed times add up without rounding), with the log captured.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

namespace tween_test {

class TweenFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.125f;

    TweenFixture() : runtime_(Options()) { engine::Debug::SetStderrEnabled(false); }
    ~TweenFixture() override { engine::Debug::SetStderrEnabled(true); }

    static engine::RuntimeOptions Options() {
        engine::RuntimeOptions o;
        o.loadProjectFile = false;
        o.seed = 7;
        return o;
    }

    // Steps whole frames covering `seconds`.
    void Advance(float seconds) { runtime_.Run(static_cast<int>(std::lround(seconds / kDt)), kDt); }

    // A float tween of a local variable, bound to nothing.
    static engine::Tween FloatTween(float& v, float end, float duration) {
        return engine::Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, end, duration);
    }

    engine::CaptureSink log_;
    engine::Runtime runtime_;
};

}  // namespace tween_test
