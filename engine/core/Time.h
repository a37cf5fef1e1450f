#pragma once
// Frame and physics time of the running runtime. Game time is scaled by
// timeScale (0 pauses it and the physics steps); unscaled time is not.

#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();  // scaled frame time
    static float unscaledDeltaTime();
    static float fixedDeltaTime();  // the physics step, 0.02 s by default
    static void SetFixedDeltaTime(float seconds);
    static float time();  // game time since start (during a fixed step: the step's time)
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();  // unscaled, advances with frames
    static float timeScale();
    static void SetTimeScale(float scale);
    static uint64_t frameCount();
    static bool inFixedTimeStep();
};

}  // namespace engine
