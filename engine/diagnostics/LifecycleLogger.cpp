/*
 * Logs lifecycle callbacks with the object's name and the frame number. Start sets off three timed
 * activities: a delayed call, a coroutine and, while reloads remain, a scene reload. The reload
 * count is static, so it carries over from one loaded scene to the next.
 */
#include "engine/diagnostics/LifecycleLogger.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

thread_local int LifecycleLogger::reloadsDone_ = 0;

void LifecycleLogger::Say(const std::string& what) const {
    Debug::Log(gameObject().name + ": " + what + " (frame " + std::to_string(Time::frameCount()) + ")");
}

void LifecycleLogger::Awake() { Say("Awake"); }
void LifecycleLogger::OnEnable() { Say("OnEnable"); }

void LifecycleLogger::Start() {
    Say("Start");
    Invoke("Delayed", invokeAfter);
    StartCoroutine(Sequence());
    // With reloads = 1, the first Start sees 0 < 1 and schedules a reload; the Start after it sees
    // 1 < 1 and does not.
    if (reloadsDone_ < reloads) Invoke("Reload", reloadAfter);
}

void LifecycleLogger::OnDisable() { Say("OnDisable"); }
void LifecycleLogger::OnDestroy() { Say("OnDestroy"); }
void LifecycleLogger::OnApplicationQuit() { Say("OnApplicationQuit"); }
void LifecycleLogger::Delayed() { Say("delayed call"); }

void LifecycleLogger::Reload() {
    ++reloadsDone_;
    Say("reloading the scene");
    SceneManager::LoadScene(SceneManager::GetActiveScene().path);
}

Coroutine LifecycleLogger::Sequence() {
    for (int i = 1; i <= sequenceSteps; ++i) {
        // Waiting comes before logging, so with the defaults the steps appear after about 0.25,
        // 0.5 and 0.75 seconds, ahead of the reload at 1.
        co_await WaitForSeconds{sequenceStep};
        Say("sequence step " + std::to_string(i));
    }
}

LD_COMPONENT(LifecycleLogger) {
    t.Field("invokeAfter", &LifecycleLogger::invokeAfter);
    t.Field("sequenceStep", &LifecycleLogger::sequenceStep);
    t.Field("sequenceSteps", &LifecycleLogger::sequenceSteps);
    t.Field("reloadAfter", &LifecycleLogger::reloadAfter);
    t.Field("reloads", &LifecycleLogger::reloads);
    t.Method("Delayed", &LifecycleLogger::Delayed);
    t.Method("Reload", &LifecycleLogger::Reload);
    t.Method("Sequence", &LifecycleLogger::Sequence);
}

}  // namespace engine
