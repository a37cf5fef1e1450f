#pragma once
// Puts a level's two screen objects in their starting state before the
// first frame: StartUI shown, EndUI hidden (LFin swaps them at the finish).

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class GameStart : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> StartUI;
    engine::Ref<engine::GameObject> EndUI;

    void Start() override;
};
