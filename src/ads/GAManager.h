#pragma once
// Starts the analytics SDK before its first frame; its scene object survives
// scene loads. The game's analytics events come from the SDK hub, not from here.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GAManager : public engine::Behaviour {
public:
    // The last created GAManager.
    static thread_local engine::Ref<GAManager> Instance;

    void Awake() override;
    void Start() override;
};
