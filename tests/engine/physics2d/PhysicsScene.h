#pragma once
// A headless runtime on one fixture scene of tests/physics2d/fixtures, with
// project layers "CantDrawOver" (8), "Props" (9) and "Ghosts" (10) and an
// optional "physics2d" section. Steps are the default fixed 0.02 s.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace physics2d_test {

class PhysicsScene {
public:
    explicit PhysicsScene(const std::string& fixture, const nlohmann::json& physics = nullptr);

    engine::GameObject& Get(const std::string& name) const;
    template <class T>
    T& Get(const std::string& name) const {
        T* c = Get(name).GetComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + name);
        return *c;
    }
    void Steps(int count) { runtime->Run(count, 0.02f); }

    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace physics2d_test
