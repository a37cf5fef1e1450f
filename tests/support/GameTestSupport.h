#pragma once
// A headless game for scene-level tests: a runtime on a folder of fixture
// scenes, a store in a fresh folder of its own, the null audio backend, an
// Android bridge of the test's choice (the desktop one by default), the log
// captured, and a fixed frame time of 1/32 s (exact in binary, so elapsed
// times add up without rounding). Pointer strokes are given in world units
// and played through scripted input.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/android/AndroidBridge.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Camera.h"
#include "tests/support/TempDir.h"

namespace game_test {

// A fresh, empty folder, removed with everything in it at the end.
using ScratchDir = engine::test::TempDir;

class GameWorld {
public:
    static constexpr float kDt = 1.0f / 32.0f;

    // `fixtures`: the folder under tests/ whose fixtures/ holds project.json,
    // scenes, prefabs and sounds.
    explicit GameWorld(const std::string& fixtures, std::shared_ptr<engine::android::AndroidBridge> bridge = nullptr)
        : store_(engine::PrefsStore::Open(dir_.Path())), runtime_(Options(fixtures)) {
        engine::Debug::SetStderrEnabled(false);
        engine::PlayerPrefs::SetStore(store_.get());
        engine::android::AndroidBridge::SetCurrent(std::move(bridge));
        runtime_.GetSubsystem<engine::InputSystem>();
        runtime_.GetSubsystem<engine::AudioSystem>().UseNullBackend();
    }
    ~GameWorld() {
        runtime_.LoadSceneFromJson(nlohmann::json::object({{"objects", nlohmann::json::array()}}), "empty");
        engine::android::AndroidBridge::SetCurrent(nullptr);
        engine::Application::SetUrlOpener(nullptr);
        engine::Application::SetReachabilityProvider(nullptr);
        engine::PlayerPrefs::SetStore(nullptr);
        engine::Debug::SetStderrEnabled(true);
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    engine::Runtime& runtime() { return runtime_; }
    engine::PrefsStore& store() { return *store_; }

    // Loads a scene of the build list at once and runs its first frame.
    void Start(int buildIndex = 0) {
        runtime_.LoadSceneNow(buildIndex);
        Frames(1);
    }
    void Frames(int n) { runtime_.Run(n, kDt); }
    // Whole frames covering `seconds`.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kDt))); }

    // Plays a drag through world points, one point a frame from the next
    // frame on, and runs until the frame after the release.
    void Stroke(const std::vector<engine::Vector2>& worldPoints) {
        engine::ScriptedInput script;
        std::vector<engine::Vector2> screen;
        for (const engine::Vector2& p : worldPoints) screen.push_back(ScreenOf(p));
        script.AddStroke(0, screen, 1);
        Play(std::move(script));
    }
    // Plays a script from the next frame on, up to the frame after its last event.
    void Play(engine::ScriptedInput script) {
        const int frames = static_cast<int>(script.lastFrame()) + 1;
        runtime_.GetSubsystem<engine::InputSystem>().SetSource(
            std::make_unique<engine::ScriptedInput>(std::move(script)));
        Frames(frames);
    }
    // A press and release in one frame at a world point.
    void Tap(engine::Vector2 world) {
        auto& input = runtime_.GetSubsystem<engine::InputSystem>();
        const engine::Vector2 s = ScreenOf(world);
        input.Inject(engine::InputEvent::PointerDown(0, s.x, s.y));
        input.Inject(engine::InputEvent::PointerUp(0));
        Frames(1);
    }
    void Key(engine::KeyCode key) {
        auto& input = runtime_.GetSubsystem<engine::InputSystem>();
        input.Inject(engine::InputEvent::KeyDown(key));
        input.Inject(engine::InputEvent::KeyUp(key));
        Frames(1);
    }

    static engine::Vector2 ScreenOf(engine::Vector2 world) {
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) {
            ADD_FAILURE() << "the scene has no main camera";
            return world;
        }
        const engine::Vector3 s = camera->WorldToScreenPoint(engine::Vector3(world, 0.0f));
        return {s.x, s.y};
    }

    static engine::GameObject& Find(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        if (!go) throw std::runtime_error("no active object \"" + name + "\" in the scene");
        return *go;
    }

    // What the null backend was told about a source's voice.
    engine::NullAudioBackend::Voice Voice(const engine::AudioSource& source) {
        auto& backend = dynamic_cast<engine::NullAudioBackend&>(runtime_.GetSubsystem<engine::AudioSystem>().backend());
        return backend.voice(source.voice());
    }

    engine::CaptureSink log;

private:
    static engine::RuntimeOptions Options(const std::string& fixtures) {
        engine::RuntimeOptions o;
        o.assetsRoot = std::filesystem::path(LD_SOURCE_ROOT) / "tests" / fixtures / "fixtures";
        o.seed = 11;
        return o;
    }

    ScratchDir dir_;
    std::unique_ptr<engine::PrefsStore> store_;
    engine::Runtime runtime_;
};

}  // namespace game_test
