#pragma once
// The game's ad flows over the real SDK hub and the local ad network: the
// hub scene of the fixtures starts the SDKs and loads a reduced game scene
// 3 s later, as the loading scene does. The store and the analytics file go
// to a fresh folder; every ad-mediation call is recorded on its way to the
// local network; the log is captured; frames are 1/32 s.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefsStore.h"
#include "sdk/mediation/LocalAdMediation.h"
#include "src/ads/KXutils.h"
#include "src/game/GameManager.h"
#include "src/ui/UIManager.h"
#include "tests/game/ads/gateway/RecordingMediation.h"
#include "tests/support/SdkTestSupport.h"
#include "tests/support/TempDir.h"

namespace gateway_test {

class GatewayTest : public testing::Test {
public:
    static constexpr float kDt = 1.0f / 32.0f;

    // `assets`: the folder with project.json and the scenes; the fixtures
    // of this folder by default.
    explicit GatewayTest(const std::filesystem::path& assets = FixturesFolder());
    ~GatewayTest() override;
    static std::filesystem::path FixturesFolder();

    // From the hub scene into the game scene, with its first frame run.
    void StartGame();
    void Frames(int n) { rt.Run(n, kDt); }
    void Seconds(float seconds);
    // Long enough for a rewarded video to play its countdown and close.
    void WatchRewardedVideo();

    // Clicks a button under a root object, as the player would.
    static void Press(const std::string& root, const std::string& path);
    static engine::GameObject& RootNamed(const std::string& name);
    static bool Shown(const std::string& path);

    int Coins() const { return store->GetInt("Coins", -1); }
    std::vector<sdk_test::EventRow> AnalyticsEvents() const;

    KXutils& hub() { return *KXutils::instance; }
    GameManager& game() { return *GameManager::instance; }
    UIManager& ui() { return *UIManager::instance; }

    engine::test::TempDir data;
    std::unique_ptr<engine::PrefsStore> store;
    engine::Runtime rt;
    engine::CaptureSink log;
    sdk::LocalAdMediation& network;
    RecordingMediation mediation;
};

}  // namespace gateway_test
