/*
 * Exercises the static PlayerPrefs calls in both of their states: with a store installed, where
 * every call must reach that PrefsStore, and with none, where reads hand back the caller's default
 * in silence and failed writes log a line each. The test owns the store and passes PlayerPrefs a
 * raw pointer to it, so the fixture has to clear that pointer after each test.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetStderrEnabled(false); }
    void TearDown() override {
        // The store is a local of the test body and is already destroyed here, so its pointer must
        // not stay installed for the next test.
        PlayerPrefs::SetStore(nullptr);
        Debug::SetStderrEnabled(true);
    }

    test::TempDir dir;
    CaptureSink log;
};

TEST_F(PlayerPrefsTest, ForwardsToTheInstalledStore) {
    auto store = PrefsStore::Open(dir.Path());
    PlayerPrefs::SetStore(store.get());

    PlayerPrefs::SetInt("coins", 10);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("car", "red");
    PlayerPrefs::Save();
    EXPECT_EQ(store->GetInt("coins"), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("car"), "red");
    // "car" holds text, so the int read gives the default 3.
    EXPECT_EQ(PlayerPrefs::GetInt("car", 3), 3);

    PlayerPrefs::DeleteKey("coins");
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_TRUE(PlayerPrefs::HasKey("car"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(store->HasKey("car"));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(PlayerPrefsTest, WithoutAStoreReadsGiveDefaultsAndWritesLogOnce) {
    auto store = PrefsStore::Open(dir.Path());
    // Written straight to the store, so a read that still reached it would return 10 instead of
    // the default 4.
    store->SetInt("coins", 10);
    PlayerPrefs::SetStore(store.get());
    PlayerPrefs::SetStore(nullptr);

    EXPECT_EQ(PlayerPrefs::GetInt("coins", 4), 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("coins", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("coins", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_TRUE(log.entries.empty()) << "reads are silent";

    PlayerPrefs::SetInt("coins", 1);
    PlayerPrefs::SetFloat("volume", 1.f);
    PlayerPrefs::SetString("car", "blue");
    PlayerPrefs::DeleteKey("coins");
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    // Six calls give five lines, in call order: Save alone logs nothing.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "PlayerPrefs: no store installed; cannot save \"coins\"",
                               "PlayerPrefs: no store installed; cannot save \"volume\"",
                               "PlayerPrefs: no store installed; cannot save \"car\"",
                               "PlayerPrefs: no store installed; cannot delete \"coins\"",
                               "PlayerPrefs: no store installed; cannot delete every key",
                           }));
    EXPECT_EQ(store->GetInt("coins"), 10) << "nothing reached the uninstalled store";
}

}  // namespace
}  // namespace engine
