/*
 * Watches the game state each frame, starting the rotor sound once and stopping it when the level
 * is decided; without a game manager it does nothing.
 */
#include "src/props/Helicopter.h"

#include "engine/core/TypeBuilder.h"
#include "src/game/GameManager.h"
#include "src/props/PropRules.h"

LD_COMPONENT(Helicopter) { t.Field("called", &Helicopter::called); }

void Helicopter::Update() {
    const GameManager* game = props::Game();
    if (!game) return;
    if (game->isInGame && !called) {
        props::PlaySound("Chopper");
        called = true;
    }
    if (props::LevelDecided()) props::StopSound("Chopper");
}
