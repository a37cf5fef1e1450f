#pragma once
// A finish for screen-only levels: the car (tag "Player") entering its 2D
// trigger hides StartUI and shows EndUI.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class LFin : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> StartUI;
    engine::Ref<engine::GameObject> EndUI;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
