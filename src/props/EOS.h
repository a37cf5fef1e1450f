#pragma once
// Switches on the objects of ListofObjects, in order, before its first
// frame; the short-named twin of EnableOnStart that older levels carry.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class EOS : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> ListofObjects;  // scene data

    void Start() override;
};
