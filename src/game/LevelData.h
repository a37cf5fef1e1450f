#pragma once
// The settings of one level, on the root object under which the level is
// built: reward, camera size, spawn point, car speed, hint and shop view.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class LevelData : public engine::Behaviour {
public:
    int rewardCoins = 0;
    float CamOrthoSize = 6.0f;
    engine::Ref<engine::GameObject> camShopPos;
    engine::Ref<engine::GameObject> playerSpawnPoint;
    float speedVar = 4.0f;
    engine::Ref<engine::GameObject> HintSprite;  // may be absent
    bool isTut = false;
};
