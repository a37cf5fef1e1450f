#pragma once
// The props fixture: a bare game rig (camera, game state, sounds, drawer, a
// car at x -3 resting on a ground whose top is at y -0.5) and one inactive
// setup per prop in scenes/props.json. A test switches on the setup it needs,
// then plays the attempt: tap to play, a short line far behind the car (the
// drive starts), hazards touched, seconds passing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "src/feedback/AudioManager.h"
#include "src/game/GameManager.h"
#include "src/game/LinesDrawer.h"
#include "src/game/PlayerAutoMove.h"
#include "tests/support/GameTestSupport.h"

namespace props_test {

using game_test::GameWorld;

class PropsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Start();
        world.Seconds(0.5f);  // the car settles on the ground
        world.log.Clear();
    }

    // Switches on the top-level setup of that name.
    engine::GameObject& Setup(const std::string& name) {
        for (engine::GameObject* go : engine::AllGameObjects(true))
            if (go->name == name && !go->transform().parent()) {
                go->SetActive(true);
                return *go;
            }
        throw std::runtime_error("no setup \"" + name + "\" in the fixture");
    }
    // Any object of that name, active or not.
    static engine::GameObject* Named(const std::string& name) {
        for (engine::GameObject* go : engine::AllGameObjects(true))
            if (go->name == name) return go;
        return nullptr;
    }
    static std::vector<engine::GameObject*> AllNamed(const std::string& name) {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* go : engine::AllGameObjects(true))
            if (go->name == name) out.push_back(go);
        return out;
    }
    std::vector<engine::GameObject*> Explosions() { return AllNamed("Explosion(Clone)"); }

    // Tap to play and a two-point line high up behind the car: the drive
    // starts. The pulse of the drawing is not counted by Vibrations().
    void StartDrive() {
        game().SetInGameOn();
        HoldStroke({{-4.3f, 6.0f}, {-3.9f, 6.0f}});
        world.log.Clear();
        Release();
        ASSERT_FALSE(drawer().enabled()) << "the line is finished";
        ASSERT_TRUE(car().go);
    }
    // Presses and drags through world points, keeping the pointer down.
    void HoldStroke(const std::vector<engine::Vector2>& points) {
        engine::ScriptedInput script;
        script.AddPointerDown(0, GameWorld::ScreenOf(points[0]).x, GameWorld::ScreenOf(points[0]).y);
        for (size_t i = 1; i < points.size(); ++i) {
            const engine::Vector2 s = GameWorld::ScreenOf(points[i]);
            script.AddPointerMove(i, s.x, s.y);
        }
        world.runtime().GetSubsystem<engine::InputSystem>().SetSource(
            std::make_unique<engine::ScriptedInput>(std::move(script)));
        world.Frames(static_cast<int>(points.size()) + 1);
    }
    void Release() {
        world.runtime().GetSubsystem<engine::InputSystem>().Inject(engine::InputEvent::PointerUp(0));
        world.Frames(1);
    }

    // Puts the car at (x, resting height) with no motion.
    void PlaceCar(float x, float y = -0.25f) {
        car().transform().SetPosition({x, y, 0.0f});
        carBody().SetVelocity({0.0f, 0.0f});
    }
    // Runs frames until `done` holds (at most `limit` seconds); false on timeout.
    template <class F>
    bool RunUntil(F done, float limit = 5.0f) {
        for (int i = 0; i < static_cast<int>(limit / GameWorld::kDt); ++i) {
            if (done()) return true;
            world.Frames(1);
        }
        return done();
    }

    GameManager& game() { return *GameManager::instance; }
    LinesDrawer& drawer() { return *game().linesDrawer; }
    PlayerAutoMove& car() { return *game().playerMove; }
    engine::Rigidbody2D& carBody() { return *car().GetComponent<engine::Rigidbody2D>(); }
    bool ModelShown() { return game().playerModel->activeSelf(); }
    bool Frozen() { return carBody().bodyType() == engine::RigidbodyType2D::Static; }
    bool Lost() { return game().levelLost; }
    bool Playing(const char* sound) { return AudioManager::instance->IsPlaying(sound); }
    // How often the named sound was started.
    int Starts(const char* sound) {
        for (const Sounds& entry : AudioManager::instance->sounds)
            if (entry.Name == sound && entry.source) return world.Voice(*entry.source).starts;
        ADD_FAILURE() << "no sound " << sound;
        return -1;
    }
    int Vibrations() { return world.log.Count("Vibrate"); }

    GameWorld world{"game/props"};
};

}  // namespace props_test
