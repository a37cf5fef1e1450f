// The SDL2_mixer backend on SDL's dummy audio driver (a real mixer without a
// sound card), and the fall-back to the null backend when no device opens.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/audio/MixerAudioBackend.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;

namespace {

class MixerBackendTest : public audio_test::AudioFixture {
protected:
    // The hint holds for the whole process, so it is cleared lest a later test open the driver
    // chosen here.
    ~MixerBackendTest() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
    // Overrides SDL_AUDIODRIVER too, so the machine's setting cannot interfere.
    void UseDriver(const char* driver) { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE); }
    // The cast throws std::bad_cast while the null backend is in use, so call this only after
    // UseMixerBackend has succeeded.
    MixerAudioBackend& mixer() { return dynamic_cast<MixerAudioBackend&>(audio().backend()); }
};

}  // namespace

TEST_F(MixerBackendTest, MuteTurnsTheChannelDownWhileItKeepsPlaying) {
    // The driver has to be chosen before UseMixerBackend opens the device.
    UseDriver("dummy");
    ASSERT_TRUE(audio().UseMixerBackend()) << log_.Texts().front();
    AudioSource* s = Source(1.0f, true);
    s->clip->data.assign(s->clip->data.size(), 0.25f);
    s->volume = 0.5f;
    s->Play();
    EXPECT_TRUE(mixer().ChannelPlaying(s->voice()));
    // Volume 0.5 of the mixer's full 128 is 64.
    EXPECT_EQ(mixer().ChannelVolume(s->voice()), MIX_MAX_VOLUME / 2);

    s->mute = true;
    // The changed flag reaches the channel when a frame runs.
    Frames(1);
    EXPECT_TRUE(mixer().ChannelPlaying(s->voice())) << "a muted channel keeps running";
    EXPECT_EQ(mixer().ChannelVolume(s->voice()), 0);
    s->mute = false;
    Frames(1);
    EXPECT_EQ(mixer().ChannelVolume(s->voice()), MIX_MAX_VOLUME / 2);

    s->Stop();
    EXPECT_FALSE(mixer().ChannelPlaying(s->voice()));
}

TEST_F(MixerBackendTest, AnUnavailableDeviceFallsBackToSilentTrackingWithOneWarning) {
    UseDriver("no-such-driver");
    // The source is already playing when the switch fails. Two frames before it and two after must
    // add up to 0.5 s, so the failed attempt may neither stop the source nor lose its time.
    AudioSource* s = Source(1.0f, false);
    s->Play();
    Frames(2);
    EXPECT_FALSE(audio().UseMixerBackend());
    EXPECT_EQ(audio().backend().name(), "null");
    int warnings = 0;
    // Each comparison adds 1 or 0, which counts the warnings and leaves other log levels out.
    for (const auto& e : log_.entries) warnings += e.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log_.ContainsSubstring("sound device could not be opened"));
    Frames(2);
    EXPECT_TRUE(s->isPlaying()) << "playback is still tracked";
    EXPECT_FLOAT_EQ(s->time(), 0.5f);
}
