#pragma once
// The steps a loss hazard takes when it wrecks the car, in their fixed order:
// sound and vibration, camera shake, explosion copy, hidden car model, frozen
// car, the member's own extra step, then its LevelLost by name after a delay
// and the explosion copy gone 3 s later. Each member fills in what it does.
//
// GameManager::LevelLost ignores calls once the level is won or lost, so a
// hazard after the finish still shows all of this but loses nothing.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

struct Wreck {
    static constexpr float kExplosionLifetime = 3.0f;
    static constexpr int kShakeVibrations = 10;
    static constexpr float kShakeRandomness = 90.0f;
    static constexpr std::int64_t kBlastVibrationMs = 30;

    std::string sound;                         // empty: silent
    std::int64_t vibrationMs = 0;              // 0: no vibration
    bool shake = false;                        // shake the game camera
    float shakeSec = 0.5f;                     // shake duration, seconds
    float vibrato = 0.25f;                     // shake strength, world units
    std::optional<engine::Vector3> explosion;  // where ExplPrefab appears; none: no explosion
    bool hidesModel = false;
    bool freezesCar = false;
    float lostDelay = 0.0f;  // seconds until member.LevelLost

    // The two kinds the hazards share: a crash ("CarCrash", the car model
    // hidden) and a blast ("Explosion", a 30 ms pulse, the camera shaken,
    // the model hidden).
    static Wreck Crash(std::int64_t vibrationMs);
    static Wreck Blast(float shakeSec, float vibrato);

    // `member` must register an operation "LevelLost".
    void Run(engine::Behaviour& member, const std::function<void()>& extra = nullptr) const;
};
