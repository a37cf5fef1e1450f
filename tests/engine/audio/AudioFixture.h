#pragma once
// A headless runtime on the null audio backend, stepped at 1/8 s (exact in
// binary, so playback times add up without rounding), with the log captured,
// and helpers for sources playing clips of a given length.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace audio_test {

// Options of a repeatable runtime on the given assets folder (default: the project's).
inline engine::RuntimeOptions TestOptions(std::filesystem::path assets = {}) {
    engine::RuntimeOptions o;
    o.assetsRoot = std::move(assets);
    o.loadProjectFile = false;
    o.seed = 7;
    return o;
}

class AudioFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.125f;

    AudioFixture() : runtime_(TestOptions()) { engine::Debug::SetStderrEnabled(false); }
    ~AudioFixture() override { engine::Debug::SetStderrEnabled(true); }

    engine::AudioSystem& audio() { return runtime_.GetSubsystem<engine::AudioSystem>(); }

    // A silent mono clip of `seconds`, made at run time.
    engine::AudioClip* Clip(float seconds) {
        auto* clip = runtime_.assets().Create<engine::AudioClip>("clip");
        clip->data.assign(static_cast<size_t>(seconds * engine::AudioClip::kSampleRate), 0.0f);
        return clip;
    }

    // A source on an object of its own, stopped, with a clip of `seconds`.
    engine::AudioSource* Source(float seconds, bool loop) {
        engine::GameObject* go = engine::GameObject::Create("speaker");
        auto* s = go->AddComponent<engine::AudioSource>();
        s->clip = Clip(seconds);
        s->loop = loop;
        return s;
    }

    // What the null backend was told about the source's voice.
    engine::NullAudioBackend::Voice Voice(const engine::AudioSource& s) {
        auto& backend = dynamic_cast<engine::NullAudioBackend&>(audio().backend());
        return backend.voice(s.voice());
    }

    void Frames(int n) { runtime_.Run(n, kDt); }

    engine::CaptureSink log_;
    engine::Runtime runtime_;
};

}  // namespace audio_test
