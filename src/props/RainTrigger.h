#pragma once
// Falling objects released by the drive: once the car is driving, the car or
// the line in this trigger hides TriggerObj and drops a copy of
// TriggerObjPrefab at each spawn point, made dynamic and solid. Once only.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class RainTrigger : public engine::Behaviour {
public:
    bool called = false;
    engine::Ref<engine::GameObject> TriggerObj;                // hidden when the rain starts
    engine::Ref<engine::GameObject> TriggerObjPrefab;          // the falling object
    std::vector<engine::Ref<engine::GameObject>> SpawnPoints;  // where copies appear, in order

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    void Rain(const engine::GameObject& other);
};
