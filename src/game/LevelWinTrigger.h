#pragma once
// The finish area (a 2D trigger): the car's arrival wins the level at once
// (sound, vibration, confetti, GameManager's LevelWon) and runs the win flow
// 3 s later. Arrivals after a loss and every later contact are ignored.
//
// The car is not stopped on arrival; it drives on until the scene reloads.
// A car that leaves the area without having arrived (which the guards make
// all but impossible) is slowed to a halt and frozen instead.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class LevelWinTrigger : public engine::Behaviour {
public:
    static constexpr float kWinFlowDelay = 3.0f;
    static constexpr float kConfettiLifetime = 5.0f;
    static constexpr float kStopDuration = 1.5f;
    static constexpr std::int64_t kArrivalVibrationMs = 30;

    engine::Ref<engine::GameObject> ConfettiSpot;  // scene data
    engine::Ref<engine::GameObject> go;            // the confetti copy last spawned
    engine::Ref<engine::GameObject> coli;          // the car the stop sequence froze
    bool called = false;                           // the arrival has been counted

    // Runs GameManager::LevelComplete; invoked by name after the arrival.
    void LevelWon();
    // Freezes the car: its 2D body becomes static.
    void StopCar(engine::GameObject* col);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    // Tag "Player", not yet arrived, level not lost.
    bool Counts(const engine::GameObject& other) const;
    void SpawnConfetti(float lifetime);
};
