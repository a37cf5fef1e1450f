#pragma once
// The base of the loss hazards: the operation LevelLost, which they call by
// name after their delay (see Wreck) and which runs GameManager::LevelLost.

#include "engine/core/Behaviour.h"

class LossHazard : public engine::Behaviour {
public:
    void LevelLost();

protected:
    LossHazard() = default;
};
