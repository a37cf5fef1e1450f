/*
 * Exposes one level's settings to scene files by name; LevelManager then hands them to the car,
 * the camera and the UI.
 */
#include "src/game/LevelData.h"

#include "engine/core/TypeBuilder.h"

LD_COMPONENT(LevelData) {
    t.Field("rewardCoins", &LevelData::rewardCoins);
    t.Field("CamOrthoSize", &LevelData::CamOrthoSize);
    t.Field("camShopPos", &LevelData::camShopPos);
    t.Field("playerSpawnPoint", &LevelData::playerSpawnPoint);
    t.Field("speedVar", &LevelData::speedVar);
    t.Field("HintSprite", &LevelData::HintSprite);
    t.Field("isTut", &LevelData::isTut);
}
