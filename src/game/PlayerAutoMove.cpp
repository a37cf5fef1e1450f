/*
 * Drives the car and decides when it has stalled for too long. AMEnable sets go, which lets
 * FixedUpdate shift the position and Update watch the body's physical speed. When the stall budget
 * runs out, go is cleared, the body is frozen and GameManager is told of the loss.
 */
#include "src/game/PlayerAutoMove.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "src/feedback/AudioManager.h"
#include "src/game/GameManager.h"
#include "src/ui/UIManager.h"

LD_COMPONENT(PlayerAutoMove) {
    t.Field("movementSpeed", &PlayerAutoMove::movementSpeed);
    t.Field("go", &PlayerAutoMove::go);
    t.Field("rb", &PlayerAutoMove::rb);
    t.Field("speed", &PlayerAutoMove::speed);
    t.Field("timeLeft", &PlayerAutoMove::timeLeft);
    t.Method("AMEnable", &PlayerAutoMove::AMEnable);
    t.Method("RestartLevel", &PlayerAutoMove::RestartLevel);
}

void PlayerAutoMove::Start() {
    rb = GetComponent<engine::Rigidbody2D>();
    if (!rb) engine::Debug::LogError("PlayerAutoMove: the car has no Rigidbody2D; it cannot stall", this);
}

void PlayerAutoMove::AMEnable() {
    go = true;
    if (UIManager* ui = UIManager::instance.get())
        if (engine::GameObject* hint = ui->HintButton.get()) hint->SetActive(false);
    if (AudioManager* audio = AudioManager::instance.get()) audio->Play("Car");
}

void PlayerAutoMove::RestartLevel() { engine::SceneManager::ReloadActiveScene(); }

void PlayerAutoMove::FixedUpdate() {
    if (!go) return;
    // The shift is speed times step time: at movementSpeed 5, a step of 0.02 s moves the car 0.1
    // units.
    transform().Translate(engine::Vector3(1.0f, 0.0f, 0.0f) * engine::Time::deltaTime() * movementSpeed, true);
}

void PlayerAutoMove::Update() {
    if (go && rb) {
        speed = glm::length(rb->velocity());
        if (speed <= kStallSpeed) {
            const GameManager* game = GameManager::instance.get();
            // Once the level is won or lost the budget stops draining, so a stall cannot add a
            // loss after a win.
            if (game && (game->levelLost || game->LevelWon)) return;
            // Stalled time adds up across pauses: 2 s slow, a fast stretch, then 1 s slow leaves 2
            // s of the initial 5.
            timeLeft -= engine::Time::deltaTime();
            if (timeLeft < 0.0f) {
                // Clearing go first stops both the motor and this test, so the loss is reported
                // once per start.
                go = false;
                rb->SetBodyType(engine::RigidbodyType2D::Static);
                if (GameManager* lose = GameManager::instance.get()) lose->LevelLost();
            }
        }
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::R)) RestartLevel();
}
