/*
 * Answers the questions props ask about contacts and the state of the game, and carries out the
 * steps they share. Contacts are classified by tag or component. The state queries read through
 * GameManager::instance on each call and give false, null or the origin when a link is missing.
 * FreezeCar builds on CarBody, while sounds go through AudioManager and effects are timed copies.
 */
#include "src/props/PropRules.h"

#include "engine/core/Instantiate.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "src/feedback/AudioManager.h"
#include "src/game/GameManager.h"
#include "src/game/Line.h"
#include "src/game/LinesDrawer.h"
#include "src/game/PlayerAutoMove.h"
#include "src/game/SceneRefs.h"
#include "src/props/Obstacles.h"

namespace props {

bool IsCar(const engine::GameObject& object) { return object.CompareTag("Player"); }

bool IsLine(const engine::GameObject& object) { return object.GetComponent<Line>() != nullptr; }

bool IsObstacle(const engine::GameObject& object) { return object.GetComponent<Obstacles>() != nullptr; }

bool IsCarOrLine(const engine::GameObject& object) { return IsCar(object) || IsLine(object); }

GameManager* Game() { return GameManager::instance.get(); }

bool InDrivePhase() {
    const GameManager* game = Game();
    const LinesDrawer* drawer = game ? game->linesDrawer.get() : nullptr;
    return drawer && !drawer->enabled();
}

// InDrivePhase must come first: it is true only when a GameManager exists, so the short circuit
// keeps a null Game() from being dereferenced.
bool DrivingInGame() { return InDrivePhase() && Game()->isInGame; }

bool LevelWon() {
    const GameManager* game = Game();
    return game && game->LevelWon;
}

bool LevelDecided() {
    const GameManager* game = Game();
    return game && (game->LevelWon || game->levelLost);
}

engine::Rigidbody2D* CarBody() {
    const GameManager* game = Game();
    const PlayerAutoMove* car = game ? game->playerMove.get() : nullptr;
    return car ? car->GetComponent<engine::Rigidbody2D>() : nullptr;
}

engine::Vector3 CarPosition() {
    const GameManager* game = Game();
    const PlayerAutoMove* car = game ? game->playerMove.get() : nullptr;
    // The origin is also a valid position, so a caller cannot tell a missing car from one standing
    // there.
    return car ? car->transform().position() : engine::Vector3(0.0f);
}

void FreezeCar() {
    if (engine::Rigidbody2D* body = CarBody()) body->SetBodyType(engine::RigidbodyType2D::Static);
}

void PlaySound(const std::string& name) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->Play(name);
}

void StopSound(const std::string& name) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->Stop(name);
}

engine::GameObject* SpawnEffect(const SceneField<engine::GameObject>& prefab, const engine::Vector3& position,
                                float lifetime) {
    engine::GameObject* original = Required(prefab);
    if (!original) return nullptr;
    engine::GameObject* copy = engine::Instantiate(*original, position, engine::QuaternionIdentity());
    // The destruction is scheduled on the copy, so the prefab stays usable. The returned pointer
    // is good only until the lifetime runs out.
    engine::Destroy(copy, lifetime);
    return copy;
}

}  // namespace props
