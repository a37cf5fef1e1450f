#pragma once
// Switches on the objects of ObjectList, in order, before its first frame:
// level pieces kept hidden in the scene file until the level is up.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class EnableOnStart : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> ObjectList;  // scene data

    void Start() override;
};
