// Banner requests: a Banner_Ad entering the scene, the mapping of its two
// fields to the ad network's sizes and edges, and the hub-configured banner
// of Ads.

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "src/ads/gateway/Ads.h"
#include "src/ads/gateway/Banner_Ad.h"
#include "tests/game/ads/gateway/GatewayTest.h"

namespace gateway_test {
namespace {

using Lines = std::vector<std::string>;
using Type = Banner_Ad::Banner_Type;
using Position = Banner_Ad::Banner_Position;

// Keeps the recorded calls whose text contains "Banner", in call order, so that unrelated SDK
// calls cannot disturb the exact list comparisons below.
std::vector<std::string> BannerCalls(const RecordingMediation& m) {
    std::vector<std::string> calls;
    for (const std::string& c : m.calls)
        if (c.find("Banner") != std::string::npos) calls.push_back(c);
    return calls;
}

TEST_F(GatewayTest, TheMainMenuBannerLoadsIsDestroyedAndLoadsAgainAtTheBottom) {
    StartGame();
    // The record is not cleared first, so this compares the banner calls since the fixture was
    // built, and a single extra load or destroy at startup fails the test.
    EXPECT_EQ(BannerCalls(mediation), (Lines{"LoadBanner SMART BOTTOM", "DestroyBanner", "LoadBanner SMART BOTTOM"}));
    // The network needs time to finish a load, and the banner must be present before the lines
    // below dereference it.
    Seconds(0.5f);
    ASSERT_TRUE(network.view().banner);
    EXPECT_EQ(network.view().banner->size, sdk::BannerSize::Smart);
    EXPECT_EQ(network.view().banner->position, sdk::BannerPosition::Bottom);
    EXPECT_TRUE(network.view().banner->visible);
    EXPECT_EQ(log.Count("velta-script: I got BannerAdLoadedEvent"), 1) << "the destroy cancelled the first load";
}

TEST_F(GatewayTest, BannerFieldsMapToTheNetworksSizesAndEdges) {
    StartGame();
    // The last two rows cast in 4 and -1, values for which no load is expected; one spoils the
    // size and the other the edge, so each field is tested alone.
    const struct {
        Type type;
        Position position;
        const char* load;  // nullptr: nothing requested
    } cases[] = {
        {Type::BANNER, Position::TOP, "LoadBanner BANNER TOP"},
        {Type::LARGE, Position::BOTTOM, "LoadBanner LARGE BOTTOM"},
        {Type::RECTANGLE, Position::TOP, "LoadBanner RECTANGLE TOP"},
        {Type::SMART, Position::BOTTOM, "LoadBanner SMART BOTTOM"},
        {static_cast<Type>(4), Position::TOP, nullptr},
        {Type::BANNER, static_cast<Position>(-1), nullptr},
    };
    for (const auto& c : cases) {
        engine::GameObject* go = engine::GameObject::Create("Banner");
        // The object stays inactive until both fields are written, so the component enters the
        // scene with this row's values and not its defaults.
        go->SetActive(false);
        Banner_Ad* banner = go->AddComponent<Banner_Ad>();
        banner->banner_type = c.type;
        banner->banner_position = c.position;
        // Drops the calls of the menu's own banner, and those of the previous row including its
        // teardown.
        mediation.calls.clear();
        go->SetActive(true);
        Seconds(0.1f);
        // A row that maps gives load, destroy, load again with the same text, while an unmapped
        // one still records the destroy in the middle but neither load.
        const Lines expected = c.load ? Lines{c.load, "DestroyBanner", c.load} : Lines{"DestroyBanner"};
        EXPECT_EQ(BannerCalls(mediation), expected) << static_cast<int>(c.type) << " " << static_cast<int>(c.position);
        engine::DestroyImmediate(go);
    }
}

TEST_F(GatewayTest, AdsBannerUsesTheHubsSizeAndEdgeAndHidingGoesThroughTheHub) {
    StartGame();
    mediation.calls.clear();
    Ads::instance->Banner_Ad();
    // No frame has run since the call, so the load is requested at once, and only once, unlike the
    // load, destroy, load of an entering Banner_Ad.
    EXPECT_EQ(BannerCalls(mediation), Lines{"LoadBanner LARGE TOP"}) << "the hub fixture's Large at the Top";
    Seconds(0.5f);
    ASSERT_TRUE(network.view().banner);
    EXPECT_EQ(network.view().banner->size, sdk::BannerSize::Large);

    // The menu's component did not load this banner, yet it can hide and destroy it, because the
    // network's view holds the one banner that both act on. Hiding keeps the banner with visible
    // false; destroying removes it.
    Banner_Ad& menuBanner = *RootNamed("MainMenu").GetComponent<Banner_Ad>();
    menuBanner.Hide_Banner_Ad();
    EXPECT_FALSE(network.view().banner->visible);
    menuBanner.Destroy_Banner_Ad();
    EXPECT_FALSE(network.view().banner);
    EXPECT_EQ(BannerCalls(mediation), (Lines{"LoadBanner LARGE TOP", "HideBanner", "DestroyBanner"}));
}

// The game's own scenes: the loading scene's hub, then the main menu's banner.
class GameSceneTest : public GatewayTest {
public:
    // Only the assets root changes; the store, the recorder and the frame step stay those of
    // GatewayTest.
    GameSceneTest() : GatewayTest(std::filesystem::path(LD_SOURCE_ROOT) / "assets") {}
};

TEST_F(GameSceneTest, TheMainMenuBannerSitsAtTheBottomAndStepsAsideForTheShop) {
    StartGame();
    Seconds(0.5f);
    ASSERT_TRUE(network.view().banner);
    EXPECT_EQ(network.view().banner->position, sdk::BannerPosition::Bottom);
    EXPECT_TRUE(network.view().banner->visible);

    Press("Canvas", "MainMenu/ShopButton");
    Frames(1);
    EXPECT_FALSE(network.view().banner->visible) << "the shop sheet reaches the bottom edge";
    Seconds(1.0f);
    ui().ShopCloseButton();
    Seconds(0.5f);
    // Checked for presence again before it is dereferenced, since time has passed and the shop has
    // been opened and closed.
    ASSERT_TRUE(network.view().banner);
    EXPECT_TRUE(network.view().banner->visible) << "back with the menu";
    EXPECT_EQ(network.view().banner->position, sdk::BannerPosition::Bottom);
}

}  // namespace
}  // namespace gateway_test
