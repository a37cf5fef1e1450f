// The settings panel: its toggles store the sound and haptics settings and
// apply them at once, and opening it pauses play only while it shows.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Toggle.h"
#include "src/feedback/AudioManager.h"
#include "src/feedback/Vibration.h"
#include "tests/game/ui/ScreensFixture.h"

using namespace engine;
using ui_test::Screens;

namespace {

// Tests the settings panel, which SetUp opens from the main menu for every test. A click on a
// toggle should change three things together: the stored value, the flag on GameManager and the
// behaviour of sound or vibration. The tests check these after each click, after a new start and
// after closing the panel.
class Settings : public Screens {
protected:
    void SetUp() override {
        Start();
        Press("MainMenu", "SettingsButton");
    }
    // Calls the toggle's click handler directly, so no screen position is needed.
    static void Click(const Ref<Toggle>& toggle) { toggle->OnPointerClick(); }
    // Stops at the first source that differs; with no sources it would return true.
    static bool AllMuted(bool muted) {
        for (AudioSource* source : AudioManager::instance->gameObject().GetComponents<AudioSource>())
            if (source->mute != muted) return false;
        return true;
    }
};

}  // namespace

TEST_F(Settings, TheSoundTogglesStoreTheSettingAndMuteEverySource) {
    // A sound is started first, so the test can tell muting from stopping.
    AudioManager::instance->Play("Car");
    Click(game().StoggleOff);
    EXPECT_EQ(world.store().GetInt("Sounds", -1), 0);
    EXPECT_FALSE(game().IsSound);
    EXPECT_TRUE(AllMuted(true));
    EXPECT_TRUE(AudioManager::instance->IsPlaying("Car")) << "muted sounds keep playing";
    // Only the off toggle was clicked, yet the on toggle has to clear itself.
    EXPECT_FALSE(game().StoggleOn->isOn) << "the toggles form a pair";

    Click(game().StoggleOn);
    EXPECT_EQ(world.store().GetInt("Sounds", -1), 1);
    EXPECT_TRUE(game().IsSound);
    EXPECT_TRUE(AllMuted(false));
}

TEST_F(Settings, TheHapticsTogglesStoreTheSettingWhichSilencesPulsesAtOnce) {
    Click(game().VtoggleOff);
    EXPECT_EQ(world.store().GetInt("Haptics", -1), 0);
    EXPECT_FALSE(game().IsVibrating);
    // Emptied so that an earlier pulse cannot be taken for the one requested next.
    world.log.Clear();
    Vibration::CreateOneShot(30);
    EXPECT_FALSE(world.log.Contains("Vibrate"));

    Click(game().VtoggleOn);
    EXPECT_EQ(world.store().GetInt("Haptics", -1), 1);
    EXPECT_TRUE(game().IsVibrating);
    Vibration::CreateOneShot(30);
    EXPECT_TRUE(world.log.Contains("Vibrate"));
}

TEST_F(Settings, StoredSettingsComeBackWithTheNextScene) {
    Click(game().StoggleOff);
    Click(game().VtoggleOff);
    // The new scene has nothing but the store to take the settings from.
    Start();
    EXPECT_TRUE(game().StoggleOff->isOn);
    EXPECT_FALSE(game().StoggleOn->isOn);
    EXPECT_TRUE(game().VtoggleOff->isOn);
    EXPECT_TRUE(AllMuted(true));
}

TEST_F(Settings, ClosingResumesPlayOnlyWhenTheMainMenuIsNotShowing) {
    EXPECT_FALSE(game().isInGame);
    EXPECT_TRUE(Shown("Settings"));
    Press("Settings", "Close");
    EXPECT_FALSE(game().isInGame) << "back on the main menu";
    EXPECT_FALSE(Shown("Settings"));

    Press("MainMenu", "Play");
    // Opened by a direct call, since the main menu and its settings button are hidden during play.
    ui().SettingButton();
    EXPECT_FALSE(game().isInGame) << "no drawing while the panel is open";
    Press("Settings", "Close");
    EXPECT_TRUE(game().isInGame);
}
