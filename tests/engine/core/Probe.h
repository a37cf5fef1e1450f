#pragma once
// Test components that record their lifecycle calls into one shared journal.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace testing_probe {

std::vector<std::string>& Journal();

enum class Mood { Calm, Busy };

// Records "<name>.<Callback>" for each lifecycle call.
class Probe : public engine::Behaviour {
public:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void Ping() { Record("Ping"); }
    void Record(const std::string& what) { Journal().push_back(label + "." + what); }

    std::string label = "probe";
    int number = 0;
    Mood mood = Mood::Calm;
    engine::Ref<engine::GameObject> other;
    engine::Ref<Probe> peer;
};

// Declares an execution order of -100 (runs before Probe).
class EarlyProbe : public Probe {};

engine::RuntimeOptions TestOptions();

}  // namespace testing_probe
