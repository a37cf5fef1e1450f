/*
 * Drives a character's mood animation and turns a hit on her into a lost level. Update picks the
 * mood from the game's state, while both collision callbacks lead to Hit, which acts once. The
 * knock-down itself is passed to Wreck as a function, together with the delay before the loss.
 */
#include "src/props/GirlCH.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/render/Animator.h"
#include "src/game/GameManager.h"
#include "src/game/PlayerAutoMove.h"
#include "src/game/SceneRefs.h"
#include "src/props/PropRules.h"
#include "src/props/Wreck.h"

LD_COMPONENT(GirlCH) {
    t.Base<LossHazard>();
    t.Field("anim", &GirlCH::anim);
    t.Field("F", &GirlCH::F);
    t.Field("S", &GirlCH::S);
    t.Field("called", &GirlCH::called);
    t.Method("SetAllFalse", &GirlCH::SetAllFalse);
}

void GirlCH::SetAllFalse() {
    engine::Animator* animator = anim.get();
    if (!animator) return;
    animator->SetBool("Sad", false);
    animator->SetBool("Happy", false);
    animator->SetBool("KO", false);
}

// Clears the other moods first, so at most one of the three bools is set afterwards.
void GirlCH::Mood(const char* name) {
    SetAllFalse();
    if (engine::Animator* animator = anim.get()) animator->SetBool(name, true);
}

void GirlCH::Start() {
    Required(LD_FIELD(*this, anim));  // reported once; the moods are skipped without it
    SetAllFalse();
}

void GirlCH::Update() {
    const GameManager* game = props::Game();
    if (!game) return;
    if (game->LevelWon) Mood("Happy");
    const engine::GameObject* model = game->playerModel.get();
    // Tested after the win, so "Sad" replaces "Happy" if both conditions hold in one frame.
    if ((!model || !model->activeInHierarchy()) && game->isInGame) Mood("Sad");
}

void GirlCH::OnCollisionEnter2D(const engine::Collision2D& collision) { Hit(collision); }

// Also catches a contact that began before the drive phase, when Hit ignored it.
void GirlCH::OnCollisionStay2D(const engine::Collision2D& collision) { Hit(collision); }

void GirlCH::Hit(const engine::Collision2D& collision) {
    const engine::GameObject* other = collision.gameObject;
    if (called || !other || !(props::IsObstacle(*other) || props::IsCarOrLine(*other)) || !props::InDrivePhase())
        return;
    Wreck wreck;  // the knock-down replaces sound, shake, explosion and hiding the model
    wreck.lostDelay = kLostDelay;
    wreck.Run(*this, [this] {
        Mood("KO");
        props::FreezeCar();
        if (GameManager* game = props::Game())
            if (PlayerAutoMove* car = game->playerMove.get()) car->movementSpeed = 0.0f;
        // Swaps the standing shape for the lying one, so the collision outline matches the "KO"
        // pose.
        if (engine::Collider2D* standing = Required(LD_FIELD(*this, F))) standing->SetEnabled(false);
        if (engine::Collider2D* lying = Required(LD_FIELD(*this, S))) lying->SetEnabled(true);
    });
    // Contact callbacks repeat while the bodies touch; this keeps the wreck from running again.
    called = true;
}
