#pragma once
// Logs its lifecycle, a delayed call and a timed sequence, and reloads the
// scene a set number of times: a quick way to watch the frame loop from the
// command line (`linedrive --headless --scene scenes/dev/lifecycle.json`).

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {

class LifecycleLogger : public Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void Delayed();
    void Reload();
    Coroutine Sequence();

    float invokeAfter = 0.5f;    // seconds until the delayed call
    float sequenceStep = 0.25f;  // seconds between the sequence's steps
    int sequenceSteps = 3;
    float reloadAfter = 1.0f;  // seconds until the scene reloads
    int reloads = 1;           // how many reloads in one process

private:
    void Say(const std::string& what) const;
    static thread_local int reloadsDone_;
};

}  // namespace engine
