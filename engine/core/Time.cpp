/*
 * Reads frame and physics time from the current runtime on each call and keeps nothing of its own,
 * so a runtime must be current.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {
Runtime::TimeState& T() { return Runtime::Current().timeState; }
}  // namespace

float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
// Zero or negative steps are ignored and the previous step stays.
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0) T().fixedDeltaTime = seconds;
}
float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtime); }
float Time::timeScale() { return T().timeScale; }
// Unlike the fixed step, a negative value is not ignored: -1 stores 0, a pause.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
uint64_t Time::frameCount() { return T().frameCount; }
bool Time::inFixedTimeStep() { return T().inFixedStep; }

}  // namespace engine
