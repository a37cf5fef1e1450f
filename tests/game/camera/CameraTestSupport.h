#pragma once
// Helpers of the camera tests: a runtime on a screen of a given size, fixture
// scenes with fields changed per case, and lookups of scene objects.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace camera_test {

// A runtime whose screen is width x height pixels, with the log captured.
// The screen goes back to its default size afterwards, so no test sees
// another's size.
class ScreenRun {
public:
    ScreenRun(int width, int height);
    ~ScreenRun();

    // Loads tests/camera/fixtures/<name> (or, with a path starting "assets/",
    // that scene file) after applying `edit` to its JSON.
    void Load(const std::string& name, const std::function<void(nlohmann::json&)>& edit = {});
    void Frames(int n) { runtime->Run(n, 1.0f / 60.0f); }
    void Resize(int width, int height);

    engine::CaptureSink log;
    std::unique_ptr<engine::Runtime> runtime;
};

// The fields object of the first component of `type` on the object named
// `object` (searched through children); fails the test when there is none.
nlohmann::json& Fields(nlohmann::json& scene, const std::string& object, const std::string& type);

// A scene object by name, active or not; fails the test when there is none.
engine::GameObject* Find(engine::Runtime& runtime, const std::string& name);

template <class T>
T* Component(engine::Runtime& runtime, const std::string& object) {
    engine::GameObject* go = Find(runtime, object);
    T* c = go ? go->GetComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << object << " has no such component";
    return c;
}

::testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected, float eps = 1e-4f);

}  // namespace camera_test
