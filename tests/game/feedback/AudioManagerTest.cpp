// The named sound player: one source per entry in list order, playing and
// stopping by exact name, restarts, muted sources that keep playing, and the
// warning for a name that is not in the list.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "src/feedback/AudioManager.h"
#include "src/game/GameManager.h"
#include "tests/support/GameTestSupport.h"

using namespace engine;
using game_test::GameWorld;

namespace {

// Works on a started world; entries are addressed by their index in the fixture's list, where 1 is
// "Car" and 2 and 3 share the name "LevelComplete".
class Sound : public ::testing::Test {
protected:
    void SetUp() override { world.Start(); }

    AudioManager& audio() { return *AudioManager::instance; }
    // at() throws on an index past the end instead of reading beyond the list.
    AudioSource& source(size_t entry) { return *audio().sounds.at(entry).source; }

    GameWorld world{"game/feedback"};
};

}  // namespace

TEST_F(Sound, EveryEntryGetsItsOwnSourceInListOrder) {
    const auto sources = GameWorld::Find("Audio").GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), audio().sounds.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        // Compares pointers: two entries sharing one source would fail even if clip and loop
        // agreed.
        EXPECT_EQ(sources[i], audio().sounds[i].source.get());
        EXPECT_EQ(sources[i]->clip, audio().sounds[i].clip);
        EXPECT_EQ(sources[i]->loop, audio().sounds[i].loop);
        EXPECT_FALSE(sources[i]->isPlaying()) << "nothing plays until asked";
    }
    EXPECT_FLOAT_EQ(source(0).volume, 0.25f);
    EXPECT_FLOAT_EQ(source(1).volume, 1.0f) << "an entry's volume defaults to 1";
}

TEST_F(Sound, PlayRestartsStopStopsAndTheFirstOfTwoNamesIsUsed) {
    audio().Play("Car");
    world.Frames(4);
    audio().Play("Car");
    world.Frames(1);
    EXPECT_EQ(world.Voice(source(1)).starts, 2) << "a playing sound starts again";
    // Only the frame since the second Play may have passed; without a restart the time would cover
    // all five.
    EXPECT_LT(source(1).time(), 0.05f);
    audio().Stop("Car");
    // Stopping a sound that is already stopped must be harmless and, as the log check below shows,
    // silent.
    audio().Stop("Car");
    EXPECT_FALSE(source(1).isPlaying());

    audio().Play("LevelComplete");
    EXPECT_TRUE(source(2).isPlaying());
    EXPECT_FALSE(source(3).isPlaying());
    EXPECT_TRUE(world.log.entries.empty()) << "no warnings for names in the list";
}

TEST_F(Sound, ANameMissingFromTheListOnlyLogsAWarning) {
    audio().Play("Q");
    audio().Stop("Q");
    audio().Play("car");
    // One warning from Play and one from Stop.
    EXPECT_EQ(world.log.Count("Sound: QNotFound"), 2);
    EXPECT_EQ(world.log.Count("Sound: carNotFound"), 1) << "names compare case-sensitively";
    EXPECT_EQ(world.log.entries.front().level, LogLevel::Warning);
    for (size_t i = 0; i < audio().sounds.size(); ++i) EXPECT_FALSE(source(i).isPlaying());
    EXPECT_FALSE(audio().IsPlaying("Q"));
}

TEST_F(Sound, WithTheSoundSettingOffPlayStillStartsTheSourceSilently) {
    GameManager::instance->SetSound(0);
    // The default of -1 tells a stored 0 from a setting that was never written.
    EXPECT_EQ(world.store().GetInt("Sounds", -1), 0);
    audio().Play("Car");
    world.Frames(8);
    EXPECT_TRUE(source(1).isPlaying());
    // The mute acts on the voice's volume, while the source itself goes on playing.
    EXPECT_EQ(world.Voice(source(1)).volume, 0.0f);
    GameManager::instance->SetSound(1);
    world.Frames(1);
    EXPECT_EQ(world.Voice(source(1)).volume, 1.0f);
    // More time than the single frame since the sound came back on, so switching it on did not
    // restart the source.
    EXPECT_GT(source(1).time(), 0.25f) << "heard from where it has got to";
}

TEST_F(Sound, ASecondPlayerMakesNoSources) {
    GameObject* extra = GameObject::Create("Extra");
    // Kept inactive while the list is filled in, so the component wakes with its sounds in place
    // and an empty list cannot explain the missing sources.
    extra->SetActive(false);
    extra->AddComponent<AudioManager>()->sounds = audio().sounds;
    extra->SetActive(true);
    world.Frames(1);
    // The second player has removed itself within a frame, while the object it sat on remains.
    EXPECT_EQ(extra->GetComponent<AudioManager>(), nullptr);
    EXPECT_TRUE(extra->GetComponents<AudioSource>().empty());
}
