#pragma once
// The tests the hazards, pickups and props of a level make before they act
// (who counts as the car, a line or an obstacle; whether the drive is on),
// and the few steps they share: named sounds and short-lived effect copies.
//
// The drive phase is the line drawer being disabled: the line is finished
// and the car has been started. Missing game singletons close every gate, so
// a prop in a half-built scene stays still instead of failing.

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/game/SceneRefs.h"

namespace engine {
class Rigidbody2D;
}
class GameManager;

namespace props {

// The car: the object tagged "Player".
bool IsCar(const engine::GameObject& object);
// A drawn line: an object carrying a Line.
bool IsLine(const engine::GameObject& object);
// An obstacle: an object carrying Obstacles.
bool IsObstacle(const engine::GameObject& object);
bool IsCarOrLine(const engine::GameObject& object);

// The live GameManager, or nullptr.
GameManager* Game();
// GameManager's line drawer is disabled.
bool InDrivePhase();
// The drive phase while GameManager's isInGame is set.
bool DrivingInGame();
bool LevelWon();
bool LevelDecided();  // won or lost

// The car's 2D body (on GameManager's car motor), or nullptr.
engine::Rigidbody2D* CarBody();
// The car's position; the origin when there is no car.
engine::Vector3 CarPosition();
// Makes the car's body static: it freezes where it is.
void FreezeCar();

// Named sounds; nothing without a sound player.
void PlaySound(const std::string& name);
void StopSound(const std::string& name);

// A copy of `prefab` at `position`, unrotated, destroyed after `lifetime`
// seconds; nullptr (after logging "<field> is not set") without a prefab.
engine::GameObject* SpawnEffect(const SceneField<engine::GameObject>& prefab, const engine::Vector3& position,
                                float lifetime);

}  // namespace props
