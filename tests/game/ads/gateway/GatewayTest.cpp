/*
 * Sets up an engine runtime whose ad calls pass through a recorder to the local network, and
 * drives it for the tests. The constructor installs the store, a silent audio backend and the
 * recorder as global state, and the destructor takes them out again. StartGame must run before the
 * hub, game or UI are used, since it loads the scenes that hold them. Time advances only through
 * Frames, in fixed steps.
 */
#include "tests/game/ads/gateway/GatewayTest.h"

#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "src/ads/adapters/SdkAdapters.h"

namespace gateway_test {

namespace {

engine::RuntimeOptions Options(const std::filesystem::path& assets, const std::filesystem::path& dataDir) {
    // Called from the initializer list, so stderr is already quiet while the runtime itself is
    // built.
    engine::Debug::SetStderrEnabled(false);
    engine::RuntimeOptions o;
    o.assetsRoot = assets;
    o.dataDir = dataDir;
    o.seed = 11;
    return o;
}

}  // namespace

std::filesystem::path GatewayTest::FixturesFolder() {
    return std::filesystem::path(LD_SOURCE_ROOT) / "tests/game/ads/gateway/fixtures";
}

// Members are built in the order of the header: the folder before the store opened in it, and the
// network before the recorder that wraps it.
GatewayTest::GatewayTest(const std::filesystem::path& assets)
    : store(engine::PrefsStore::Open(data.Path())),
      rt(Options(assets, data.Path())),
      network(sdk::LocalAdMediation::Current()),
      mediation(network) {
    engine::PlayerPrefs::SetStore(store.get());
    rt.GetSubsystem<engine::AudioSystem>().UseNullBackend();
    SdkAdapters::Install({.mediation = &mediation});
}

GatewayTest::~GatewayTest() {
    // The scene is emptied first, so its objects go away while the adapters and the store are
    // still installed.
    rt.LoadSceneFromJson(nlohmann::json::object({{"objects", nlohmann::json::array()}}), "empty");
    SdkAdapters::Reset();
    engine::Application::SetReachabilityProvider(nullptr);
    engine::PlayerPrefs::SetStore(nullptr);
    engine::Debug::SetStderrEnabled(true);
}

void GatewayTest::StartGame() {
    rt.LoadSceneNow(0);
    Seconds(3.0f);
    // 3 s are 96 frames; the scene change may land slightly later, so up to four more are allowed.
    for (int i = 0; i < 4 && engine::SceneManager::GetActiveScene().buildIndex != 1; ++i) Frames(1);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1) << "the hub loads the game scene after 3 s";
    Frames(1);
    ASSERT_TRUE(KXutils::instance);
    ASSERT_TRUE(GameManager::instance);
}

// Rounds to whole frames: 0.5 s gives 16, and 0.1 s is 3.2 frames, so 3 run.
void GatewayTest::Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kDt))); }

void GatewayTest::WatchRewardedVideo() { Seconds(network.settings().rewardedSeconds + 0.25f); }

void GatewayTest::Press(const std::string& root, const std::string& path) {
    engine::Transform* t = RootNamed(root).transform().Find(path);
    ASSERT_NE(t, nullptr) << root << "/" << path;
    t->gameObject().GetComponent<engine::Button>()->Press();
}

engine::GameObject& GatewayTest::RootNamed(const std::string& name) {
    for (engine::GameObject* go : engine::AllGameObjects(true))
        if (!go->transform().parent() && go->name == name) return *go;
    // The result is a reference, so a missing root cannot be returned as null.
    throw std::runtime_error("no root object \"" + name + "\"");
}

bool GatewayTest::Shown(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go && go->activeInHierarchy();
}

std::vector<sdk_test::EventRow> GatewayTest::AnalyticsEvents() const {
    return sdk_test::ReadEvents(data.Path() / sdk::LocalAnalytics::kFileName);
}

}  // namespace gateway_test
