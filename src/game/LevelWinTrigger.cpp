/*
 * Turns the car's contact with the finish area into a win. Entry celebrates and marks the win at
 * once, then Invoke leads through LevelWon to GameManager::LevelComplete. Entry and exit share the
 * Counts test, so once an arrival has set called, later contacts do nothing.
 */
#include "src/game/LevelWinTrigger.h"

#include "engine/core/Instantiate.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "src/feedback/AudioManager.h"
#include "src/feedback/Vibration.h"
#include "src/game/GameManager.h"
#include "src/game/PlayerAutoMove.h"
#include "src/game/SceneRefs.h"

LD_COMPONENT(LevelWinTrigger) {
    t.Field("ConfettiSpot", &LevelWinTrigger::ConfettiSpot);
    t.Field("go", &LevelWinTrigger::go);
    t.Field("coli", &LevelWinTrigger::coli);
    t.Field("called", &LevelWinTrigger::called);
    t.Method("LevelWon", &LevelWinTrigger::LevelWon);
    t.Method("StopCar", &LevelWinTrigger::StopCar);
}

// Also false without a GameManager, which lets OnTriggerEnter2D use the instance directly.
bool LevelWinTrigger::Counts(const engine::GameObject& other) const {
    const GameManager* game = GameManager::instance.get();
    return other.CompareTag("Player") && !called && game && !game->levelLost;
}

void LevelWinTrigger::SpawnConfetti(float lifetime) {
    const GameManager* game = GameManager::instance.get();
    engine::GameObject* prefab = game ? Required(LD_FIELD(*game, ConfettiPrefab)) : nullptr;
    engine::GameObject* spot = Required(LD_FIELD(*this, ConfettiSpot));
    if (!prefab || !spot) return;
    go = engine::Instantiate(*prefab, spot->transform().position(), engine::QuaternionIdentity());
    // A lifetime of 0 sets no timed removal, so that confetti stays until the scene goes.
    if (lifetime > 0.0f) engine::Destroy(go.get(), lifetime);
}

void LevelWinTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!Counts(other.gameObject())) return;
    if (AudioManager* audio = AudioManager::instance.get()) audio->Play("LevelComplete");
    Vibration::CreateOneShot(kArrivalVibrationMs);
    engine::Debug::Log("End Triggered", this);
    SpawnConfetti(kConfettiLifetime);
    // Set now, not after the 3 s delay, so that GameManager::LevelLost ignores a crash in between.
    GameManager::instance->LevelWon = true;
    Invoke("LevelWon", kWinFlowDelay);
    called = true;
}

void LevelWinTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    engine::GameObject& car = other.gameObject();
    if (!Counts(car)) return;
    if (PlayerAutoMove* move = car.GetComponentInParent<PlayerAutoMove>()) {
        // The tween ends 1.5 s later, when this trigger may be gone, so the callback holds a Ref
        // and tests it instead of capturing this.
        const engine::Ref<LevelWinTrigger> self(this);
        engine::Tweens::Field(*move, &PlayerAutoMove::movementSpeed, 0.0f, kStopDuration).OnComplete([self] {
            if (self) self->SpawnConfetti(0.0f);
        });
    }
    coli = &car;
    StopCar(&car);
}

void LevelWinTrigger::LevelWon() {
    if (GameManager* game = Required(LD_STATIC_FIELD(GameManager, instance))) game->LevelComplete();
}

// Looks up through the parents because the collider may sit on a child of the object that carries
// the body.
void LevelWinTrigger::StopCar(engine::GameObject* col) {
    if (!col) return;
    if (auto* body = col->GetComponentInParent<engine::Rigidbody2D>())
        body->SetBodyType(engine::RigidbodyType2D::Static);
}
