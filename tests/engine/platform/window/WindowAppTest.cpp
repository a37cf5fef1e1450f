// The window loop as a phone player would have it: while the window is
// unfocused game time and sound stand still, and both go on when the focus
// comes back; an X server that takes the window away closes the loop the
// way the close button does. Runs on SDL's dummy video driver, no display.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/window/WindowApp.h"
#include "engine/platform/window/X11ErrorGuard.h"

using namespace engine;

namespace {

class WindowLoop : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Debug::SetStderrEnabled(false);
        runtime.GetSubsystem<AudioSystem>().UseNullBackend();
        runtime.LoadSceneFromJson(nlohmann::json::object({{"objects", nlohmann::json::array()}}), "empty");
        auto* clip = runtime.assets().Create<AudioClip>("hum");
        clip->data.assign(AudioClip::kSampleRate * 10, 0.0f);
        source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        source->clip = clip;
        source->loop = true;
        source->Play();
    }
    void TearDown() override {
        X11ErrorGuard::Reset();
        Application::ResetQuit();
        Debug::SetStderrEnabled(true);
    }
    // Runs the loop for `frames` frames with the window events queued first.
    void RunFrames(int frames, std::initializer_list<Uint8> windowEvents = {}) {
        WindowOptions options;
        options.frames = frames;
        WindowApp app(options);
        std::string error;
        ASSERT_TRUE(app.Open(&error)) << error;
        for (Uint8 event : windowEvents) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = event;
            SDL_PushEvent(&e);
        }
        status = app.Run(runtime);
    }
    NullAudioBackend::Voice Voice() {
        auto& backend = dynamic_cast<NullAudioBackend&>(runtime.GetSubsystem<AudioSystem>().backend());
        return backend.voice(source->voice());
    }

    Runtime runtime{[] {
        RuntimeOptions o;
        o.loadProjectFile = false;
        o.seed = 3;
        return o;
    }()};
    AudioSource* source = nullptr;
    int status = -1;
};

}  // namespace

TEST_F(WindowLoop, AnUnfocusedWindowHoldsGameTimeAndSoundUntilTheFocusComesBack) {
    RunFrames(2);
    ASSERT_TRUE(Voice().playing);
    const uint64_t frames = runtime.timeState.frameCount;

    RunFrames(3, {SDL_WINDOWEVENT_FOCUS_LOST});
    EXPECT_EQ(runtime.timeState.frameCount, frames) << "no game frame in the background";
    EXPECT_TRUE(Voice().paused) << "the sound holds";
    EXPECT_TRUE(source->isPlaying()) << "for the game the sound still plays";

    RunFrames(3, {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED});
    EXPECT_GT(runtime.timeState.frameCount, frames);
    EXPECT_FALSE(Voice().paused);
    EXPECT_TRUE(Voice().playing);
}

TEST_F(WindowLoop, AWindowTheXServerTookAwayClosesTheLoopAsTheCloseButtonDoes) {
    X11ErrorGuard::OnProtocolError(8);  // BadMatch: one request's fault, the window lives
    EXPECT_FALSE(X11ErrorGuard::windowLost());
    X11ErrorGuard::OnProtocolError(3);  // BadWindow
    ASSERT_TRUE(X11ErrorGuard::windowLost());
    RunFrames(0);  // until closed
    EXPECT_EQ(status, 0);
    EXPECT_LE(runtime.timeState.frameCount, 1u) << "closed at once";

    X11ErrorGuard::Reset();
    X11ErrorGuard::OnConnectionLost();
    EXPECT_TRUE(X11ErrorGuard::windowLost());
}
