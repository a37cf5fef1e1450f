#pragma once
// The game's own scene (assets/scenes/game.json) started headless on a
// screen of a given size, with a store in a fresh folder, the null audio
// backend and the log captured; clicks and keys go through the input system
// as a player's would, one frame of 1/32 s each.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Screen.h"
#include "tests/support/GameTestSupport.h"

namespace game_test {

class GameScene {
public:
    static constexpr float kDt = 1.0f / 32.0f;

    GameScene(int width, int height) : width_(width), height_(height) {
        engine::Screen::SetSize(width, height);
        engine::Debug::SetStderrEnabled(false);
        engine::PlayerPrefs::SetStore(store.get());
        rt.GetSubsystem<engine::InputSystem>();
        rt.GetSubsystem<engine::AudioSystem>().UseNullBackend();
        rt.LoadSceneNow("scenes/game.json");
        rt.Run(2, kDt);
    }
    ~GameScene() {
        rt.LoadSceneFromJson(nlohmann::json::object({{"objects", nlohmann::json::array()}}), "empty");
        engine::PlayerPrefs::SetStore(nullptr);
        engine::Application::ResetQuit();
        engine::Debug::SetStderrEnabled(true);
        engine::Screen::SetSize(1080, 1920);
    }
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    void Click(engine::Vector2 at) {
        auto& input = rt.GetSubsystem<engine::InputSystem>();
        input.Inject(engine::InputEvent::PointerDown(0, at.x, at.y));
        input.Inject(engine::InputEvent::PointerUp(0, at.x, at.y));
        rt.Step(kDt);
    }
    void Key(engine::KeyCode key) {
        auto& input = rt.GetSubsystem<engine::InputSystem>();
        input.Inject(engine::InputEvent::KeyDown(key));
        input.Inject(engine::InputEvent::KeyUp(key));
        rt.Step(kDt);
    }
    void Seconds(float s) { rt.Run(static_cast<int>(s / kDt + 0.5f), kDt); }

private:
    static engine::RuntimeOptions Options() {
        engine::RuntimeOptions o;
        o.assetsRoot = std::filesystem::path(LD_SOURCE_ROOT) / "assets";
        o.seed = 5;
        return o;
    }
    int width_, height_;
    ScratchDir dir_;

public:
    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::Open(dir_.Path());
    engine::Runtime rt{Options()};
    engine::CaptureSink log;
};

}  // namespace game_test
