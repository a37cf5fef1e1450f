// Playback of audio sources on the null backend: restart, mute, stop, the end
// of a clip, pause, and sources configured and started by scene data.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/TypeBuilder.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;
using audio_test::AudioFixture;

namespace {

// Plays the source on its object in its first Update, as game code does.
class PlayInUpdate : public Behaviour {
public:
    // Play starts a playing source over, so without the flag each frame would restart the clip and
    // it would never reach its end. The object must carry an AudioSource as well, since the result
    // of GetComponent is used unchecked.
    void Update() override {
        if (played) return;
        played = true;
        GetComponent<AudioSource>()->Play();
    }
    bool played = false;
};

}  // namespace

LD_COMPONENT(PlayInUpdate) {}

using AudioSourceTest = AudioFixture;

// Four frames of 0.125 s bring the time to 0.5 s, well short of the 2 s end, so the 0 seen after
// the second Play can only come from the restart.
TEST_F(AudioSourceTest, PlayRestartsAPlayingSourceFromTheStart) {
    AudioSource* s = Source(2.0f, false);
    s->Play();
    Frames(4);
    ASSERT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.5f);

    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f) << "a second Play starts over, it does not go on";
    // The backend counts starts over the voice's life: one for each Play call.
    EXPECT_EQ(Voice(*s).starts, 2) << "the device restarts the sound too";
    Frames(2);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
}

// The whole test runs five frames, 0.625 s of a 1 s loop, so no wrap gets mixed into the times.
TEST_F(AudioSourceTest, MutedSourceKeepsPlayingSilentlyAndUnmutesWhereItGotTo) {
    AudioSource* s = Source(1.0f, true);
    s->volume = 0.8f;
    s->Play();
    Frames(2);
    s->mute = true;
    // The flag is a plain field, and the device is looked at only after frames have run and could
    // pass it on.
    Frames(2);
    EXPECT_TRUE(s->isPlaying()) << "mute must not stop the source";
    EXPECT_FLOAT_EQ(s->time(), 0.5f) << "time runs on while muted";
    EXPECT_TRUE(Voice(*s).playing);
    EXPECT_EQ(Voice(*s).volume, 0.0f) << "the device plays it at volume 0";

    s->mute = false;
    Frames(1);
    EXPECT_FLOAT_EQ(s->time(), 0.625f);
    EXPECT_FLOAT_EQ(Voice(*s).volume, 0.8f);
    EXPECT_EQ(Voice(*s).starts, 1) << "unmuting continues the sound, it does not restart it";
}

TEST_F(AudioSourceTest, PlayOnAMutedSourceStartsItSilently) {
    AudioSource* s = Source(1.0f, false);
    s->mute = true;
    // No frame runs between Play and the checks, so Play itself must hand the device volume 0;
    // leaving that to the next frame would let the start be heard.
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(Voice(*s).playing);
    EXPECT_EQ(Voice(*s).volume, 0.0f) << "not even one frame is heard";
}

TEST_F(AudioSourceTest, StopStopsAndRewindsAndIsHarmlessWhenStopped) {
    AudioSource* s = Source(1.0f, true);
    // A Stop before the first Play, and the second one further down, must neither fail nor log
    // anything.
    s->Stop();  // never played
    s->Play();
    Frames(3);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    EXPECT_FALSE(Voice(*s).playing);
    s->Stop();
    Frames(3);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    // The message is evaluated only when the check fails, which is when there is an entry, so
    // front() is not called on an empty list.
    EXPECT_TRUE(log_.entries.empty()) << log_.Texts().front();
    EXPECT_EQ(audio().ActiveCount(), 0);
}

TEST_F(AudioSourceTest, AtTheClipsEndAOneShotStopsAndALoopWraps) {
    struct Case {
        bool loop;
        int frames;
        bool playing;
        float time;
    };
    // A clip of 0.5 s: four frames reach its end.
    const Case cases[] = {
        {false, 3, true, 0.375f}, {false, 4, false, 0.0f},  {true, 4, true, 0.0f},
        {true, 5, true, 0.125f},  {true, 13, true, 0.125f},
    };
    // The last row runs 13 frames, 1.625 s: three full rounds of 0.5 s and 0.125 s into the
    // fourth. Sources of earlier rows stay in the same runtime, and loops among them play on, so
    // each row makes a source of its own and checks only that.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << ", " << c.frames << " frames");
        AudioSource* s = Source(0.5f, c.loop);
        s->Play();
        Frames(c.frames);
        EXPECT_EQ(s->isPlaying(), c.playing);
        EXPECT_FLOAT_EQ(s->time(), c.time);
        EXPECT_EQ(Voice(*s).playing, c.playing) << "the device follows the tracked state";
    }
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeAndUnPauseGoesOn) {
    AudioSource* s = Source(1.0f, false);
    s->Play();
    Frames(2);
    s->Pause();
    // Ten frames are 1.25 s, longer than the clip, so a source whose time ran on during the pause
    // would have ended by now.
    Frames(10);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    EXPECT_TRUE(Voice(*s).paused);
    s->UnPause();
    // The two frames add 0.25 s to the 0.25 s held by the pause.
    Frames(2);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.5f);
    EXPECT_FALSE(Voice(*s).paused);
}

TEST_F(AudioSourceTest, TimeCountsFromThePlayCallWithinAFrame) {
    AudioSource* s = Source(1.0f, false);
    // The test's own component type is registered before it is added to an object.
    DefineTypes<PlayInUpdate>(TypeRegistry::Instance());
    s->gameObject().AddComponent<PlayInUpdate>();
    Frames(1);  // plays during this frame's Update
    ASSERT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f) << "the frame that started it has not played it yet";
    // Eight frames are exactly 1 s. Had the starting frame been counted as well, the time would
    // read 0.125 above and the clip would end a frame early.
    Frames(8);
    EXPECT_FALSE(s->isPlaying()) << "a 1 s clip ends 1 s after it started";
}

TEST_F(AudioSourceTest, DisabledOrClipLessSourcesDoNotPlayAndSayWhy) {
    AudioSource* noClip = Source(1.0f, false);
    // Source() always gives a clip, so it is taken away again here.
    noClip->clip = nullptr;
    noClip->Play();
    EXPECT_FALSE(noClip->isPlaying());
    EXPECT_TRUE(log_.ContainsSubstring("no clip to play"));

    AudioSource* s = Source(1.0f, true);
    s->Play();
    // The source is checked with no frame in between: deactivating must silence it at once, not on
    // the next update.
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying()) << "a deactivated object falls silent";
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log_.ContainsSubstring("cannot play a disabled audio source"));
}

TEST_F(AudioSourceTest, DestroyedSourceReleasesItsVoiceForTheNext) {
    AudioSource* first = Source(1.0f, true);
    first->Play();
    // The voice number is kept aside because the source is gone after DestroyImmediate and can no
    // longer be asked for it.
    const int voice = first->voice();
    Object* go = &first->gameObject();
    runtime_.DestroyImmediate(go);
    EXPECT_FALSE(dynamic_cast<NullAudioBackend&>(audio().backend()).voice(voice).playing);
    EXPECT_EQ(audio().ActiveCount(), 0);

    AudioSource* next = Source(1.0f, false);
    next->Play();
    // Getting the same number again shows that the voice went back to the pool; a leaked one would
    // make the next source take another.
    EXPECT_EQ(next->voice(), voice);
    Frames(1);
    EXPECT_TRUE(next->isPlaying());
}

TEST_F(AudioSourceTest, SceneDataConfiguresASourceThatPlaysOnAwake) {
    const nlohmann::json scene = {
        {"objects",
         {{{"name", "Speaker"},
           {"components",
            {{{"type", "AudioSource"},
              {"fields",
               {{"clip", "sounds/examples/blip.json"}, {"volume", 0.5}, {"mute", true}, {"playOnAwake", true}}}}}}}}}};
    // No frame runs before isPlaying is checked, so the start has to happen during the load
    // itself.
    runtime_.LoadSceneFromJson(scene, "speaker-scene");
    AudioSource* s = GameObject::Find("Speaker")->GetComponent<AudioSource>();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->clip);
    EXPECT_NEAR(s->clip->length(), 0.18f, 1e-4f);
    EXPECT_TRUE(s->isPlaying()) << "playOnAwake starts it as the scene loads";
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
    // Mute changes only what the device is given; the volume field keeps its 0.5.
    EXPECT_EQ(Voice(*s).volume, 0.0f) << "muted from the scene data";
    Frames(2);
    EXPECT_FALSE(s->isPlaying()) << "the 0.18 s blip is over after 0.25 s";
}
