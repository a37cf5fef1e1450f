// The hub's start-up, banner requests, social operations, GAManager and the
// loading scene.

#include <algorithm>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/attribution/LocalAttribution.h"
#include "sdk/push/LocalPush.h"
#include "sdk/social/LocalSocial.h"
#include "src/ads/GAManager.h"
#include "src/ads/LoadingSplash.h"
#include "tests/game/ads/HubFixture.h"

using Lines = std::vector<std::string>;

// Sets two options, then follows the settings from the hub into the mediation, push and
// attribution SDKs, and finally waits for the scene change. The list comparisons are ordered, so
// swapping two metadata entries or ad units in the start-up code fails here too.
TEST_F(HubTest, StartUpPassesTheSettingsAndLoadsTheNextSceneAfterThreeSeconds) {
    KXutils& k = MakeHub([](KXutils& h) {
        h.IsDebug = true;
        h.GetConversionData = true;
    });
    EXPECT_TRUE(KXutils::instance == &k);
    EXPECT_TRUE(k.gameObject().dontDestroyOnLoad());

    EXPECT_EQ(mediation.metaData(), (std::vector<std::pair<std::string, std::string>>{{"AdColony_COPPA", "false"},
                                                                                      {"is_child_directed", "false"}}));
    EXPECT_EQ(mediation.appKey(), "app-key");
    EXPECT_EQ(mediation.adUnits(), (Lines{"rewardedvideo", "interstitial", "offerwall", "banner"}));
    EXPECT_TRUE(mediation.integrationValidated());
    EXPECT_TRUE(mediation.clientSideCallbacks());

    const sdk::LocalPush& push = sdk::LocalPush::Current();
    EXPECT_TRUE(push.initialised());
    EXPECT_EQ(push.appId(), "push-id");
    EXPECT_FALSE(push.senderId());
    EXPECT_EQ(push.settings(),
              (sdk::PushSdk::SettingsList{{"kOSSettingsAutoPrompt", false}, {"kOSSettingsInAppLaunchURL", false}}));
    EXPECT_EQ(push.inFocusDisplay(), sdk::InFocusDisplay::Notification);

    const sdk::LocalAttribution& attribution = sdk::LocalAttribution::Current();
    EXPECT_TRUE(attribution.debug());
    EXPECT_EQ(attribution.devKey(), "dev-key");
    EXPECT_EQ(attribution.appId(), "app-id");
    EXPECT_TRUE(attribution.hasListener());
    EXPECT_TRUE(attribution.started());
    EXPECT_TRUE(analytics.listeningToImpressions());

    RunFor(0.6f);
    // The conversion data arrives some time after start-up, hence the wait before this check. Only
    // the beginning of its JSON is compared, so later members may change freely.
    EXPECT_TRUE(log.ContainsSubstring("attribution: didReceiveConversionData: {\"af_message\":\"organic install\""))
        << "the conversion data goes to the attribution SDK's own log";

    // MakeHub has already run two frames of 0.02 s. With 0.6 s and 2.0 s more the clock stands
    // near 2.64 s, still in scene 0; another 0.5 s brings it to about 3.14 s, past the
    // three-second mark.
    RunFor(2.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 0);
    RunFor(0.5f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_NE(engine::GameObject::Find("Second"), nullptr);
    EXPECT_TRUE(KXutils::instance) << "the hub survives the load";
}

// GetConversionData keeps its default here. The one-second wait exceeds the 0.6 s within which the
// data arrived in the test above, so an unwanted listener would have had time to log.
TEST_F(HubTest, WithoutConversionDataTheAttributionSdkGetsNoListener) {
    MakeHub();
    EXPECT_FALSE(sdk::LocalAttribution::Current().hasListener());
    RunFor(1.0f);
    EXPECT_TRUE(sdk::LocalAttribution::Current().logLines().empty());
}

// The last two rows cast numbers that the hub does not map, one as type and one as edge, and
// expect no banner instead of some default. A nullopt size marks these rows; their edge value is
// not looked at, because the loop continues before comparing it.
TEST_F(HubTest, BannerRequestsMapTypeAndEdge) {
    using T = KXutils::Bannertype;
    using P = KXutils::BannerPos;
    const struct {
        T type;
        P pos;
        std::optional<sdk::BannerSize> size;
        sdk::BannerPosition edge;
    } cases[] = {
        {T::Large, P::Bottom, sdk::BannerSize::Large, sdk::BannerPosition::Bottom},
        {T::Large, P::Top, sdk::BannerSize::Large, sdk::BannerPosition::Top},
        {T::Smart, P::Bottom, sdk::BannerSize::Smart, sdk::BannerPosition::Bottom},
        {T::Rectangle, P::Top, sdk::BannerSize::Rectangle, sdk::BannerPosition::Top},
        {static_cast<T>(4), P::Top, std::nullopt, {}},
        {T::Banner, static_cast<P>(2), std::nullopt, {}},
    };
    KXutils& k = MakeHub();
    for (const auto& c : cases) {
        // Removes the banner of the row before. Otherwise a leftover would still be in view when a
        // row expects none, and a request that did nothing could pass on the old banner.
        k.destroyBannerAD();
        k.BannerAD_Type = c.type;
        k.BannerAD_Pos = c.pos;
        k.showBannerAd();
        // The banner does not have to be there at once; the frames run here let the request
        // complete.
        RunFor(0.3f);
        const auto& banner = mediation.view().banner;
        ASSERT_EQ(banner.has_value(), c.size.has_value()) << static_cast<int>(c.type) << "/" << static_cast<int>(c.pos);
        if (!banner) continue;
        EXPECT_EQ(banner->size, *c.size);
        EXPECT_EQ(banner->position, c.edge);
    }
    k.BannerAD_Type = T::Banner;
    k.BannerAD_Pos = P::Bottom;
    k.showBannerAd();
    RunFor(0.3f);
    // Hiding keeps the banner and just clears its visible flag, so displaying it again needs no
    // new request and no wait.
    k.hideBannerAD();
    EXPECT_FALSE(mediation.view().banner->visible);
    k.displayBannerAD();
    EXPECT_TRUE(mediation.view().banner->visible);
}

// The order matters: Current() may create the subsystem, so its absence has to be checked through
// FindSubsystem before anything calls the SDK. After that the four operations must count as four
// calls even though the SDK was never initialised, and the friends request reports that state in
// the log.
TEST_F(HubTest, StartSocialFalseNeverTouchesTheSocialSdkButItsOperationsStillCallIt) {
    KXutils& k = MakeHub([](KXutils& h) { h.Start_Social = false; });
    RunFor(0.5f);
    EXPECT_EQ(rt.FindSubsystem<sdk::LocalSocial>(), nullptr) << "not even created";

    k.SocialLogin();
    k.SocialShare();
    k.SocialLogout();
    k.GetfriendsPlaying();
    rt.Step(0.02f);
    ASSERT_NE(rt.FindSubsystem<sdk::LocalSocial>(), nullptr);
    EXPECT_EQ(sdk::LocalSocial::Current().calls(), 4);
    EXPECT_TRUE(log.Contains("GetfriendsPlaying: the social SDK is not initialised"));
}

TEST_F(HubTest, SocialStartUpActivatesTheAppOrSaysItCouldNot) {
    // Fetching the SDK before the hub exists allows the failure to be set in time for start-up.
    // The message is then looked for in startUpLog, because MakeHub has cleared the live log by
    // the time it returns.
    sdk::LocalSocial& social = sdk::LocalSocial::Current();
    social.SetInitFails(true);
    MakeHub([](KXutils& h) { h.Start_Social = true; });
    EXPECT_FALSE(social.IsInitialized());
    EXPECT_EQ(social.activations(), 0);
    EXPECT_EQ(std::count(startUpLog.begin(), startUpLog.end(), "Couldnt initialize zorvik"), 1);
}

// Follows login, share and logout through the hub to the SDK with start-up switched on. ShareLink
// is used twice, as the content address and as the photo address, so changing it affects both.
TEST_F(HubTest, SocialOperationsPassTheirTextsAndTheHideHandlerPausesTheGame) {
    KXutils& k = MakeHub([](KXutils& h) {
        h.Start_Social = true;
        h.ShareLink = "https://example.org/linedrive";
        h.ShareDescription1 = "linedrive";
        h.ShareDescription2 = "Draw one line";
    });
    sdk::LocalSocial& social = sdk::LocalSocial::Current();
    ASSERT_TRUE(social.IsInitialized());
    EXPECT_EQ(social.activations(), 1);

    k.SocialLogin();
    rt.Step(0.02f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the login dialog hides the game";
    // The dialog has to finish while timeScale is 0, so its timing must not depend on scaled time;
    // otherwise the game would stay frozen.
    RunFor(1.1f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(social.permissions(), (Lines{"public_profile", "email", "user_friends"}));

    k.SocialShare();
    RunFor(1.2f);
    ASSERT_EQ(social.shares().size(), 1u);
    const auto& shared = social.shares()[0];
    EXPECT_EQ(shared.contentUrl, "https://example.org/linedrive");
    EXPECT_EQ(shared.title, "linedrive");
    EXPECT_EQ(shared.description, "Draw one line");
    EXPECT_EQ(shared.photoUrl, "https://example.org/linedrive");
    k.SocialLogout();
    EXPECT_FALSE(social.loggedIn());
}

// The rows go from broken to usable: a truncated text, a number too large for a double, an array
// instead of an object, an object without "data", and an empty friends list. The last is a valid
// answer, marked by a null error, and must log nothing.
TEST_F(HubTest, AFriendsAnswerThatIsNotUsableIsAnErrorNotACrash) {
    KXutils& k = MakeHub([](KXutils& h) { h.Start_Social = true; });
    sdk::LocalSocial& social = sdk::LocalSocial::Current();
    social.SetGraphFolder(data.Path());
    const struct {
        const char* body;
        const char* error;
    } cases[] = {
        {"{\"data\": [{\"id\": \"1\"", "GetfriendsPlaying: malformed answer to /me/friends"},
        {"{\"data\": [{\"score\": 1e999}]}", "GetfriendsPlaying: malformed answer to /me/friends"},
        {"[1, 2, 3]", "GetfriendsPlaying: the answer is not a JSON object with a \"data\" member"},
        {"{\"summary\": {}}", "GetfriendsPlaying: the answer is not a JSON object with a \"data\" member"},
        {"{\"data\": []}", nullptr},
    };
    // The inner braces end the stream's life, so the body is flushed and the file closed before
    // the request reads it.
    for (const auto& c : cases) {
        { std::ofstream(data.Path() / "me_friends.json") << c.body; }
        log.Clear();
        k.GetfriendsPlaying();
        rt.Step(0.02f);
        if (!c.error) {
            EXPECT_TRUE(log.entries.empty()) << c.body;
            continue;
        }
        ASSERT_EQ(log.entries.size(), 1u) << c.body;
        EXPECT_EQ(log.entries[0].level, engine::LogLevel::Error);
        // rfind with start position 0 can match just at the beginning, so this is a prefix test:
        // the message may go on with details after the expected text.
        EXPECT_EQ(log.entries[0].text.rfind(c.error, 0), 0u) << log.entries[0].text;
    }
}

// A second manager takes over Instance, yet the first keeps its object and still initialises
// analytics. The fixture has initialised once already, so the count is compared with its earlier
// value.
TEST_F(HubTest, EachGAManagerInitialisesAnalyticsBeforeItsFirstFrame) {
    const int before = analytics.initializeCount();
    auto* first = engine::GameObject::Create("GA1")->AddComponent<GAManager>();
    auto* second = engine::GameObject::Create("GA2")->AddComponent<GAManager>();
    EXPECT_TRUE(GAManager::Instance == second);
    EXPECT_TRUE(first->gameObject().dontDestroyOnLoad());
    rt.Step(0.02f);
    EXPECT_EQ(analytics.initializeCount(), before + 2);
}

// Runs the real loading scene without the fixture, so the hub, its keys and the manager come from
// scene data. Both instances must exist as soon as the scene is loaded, before any frame has run.
TEST(LoadingScene, StartsTheSdksFromItsDataAndMovesOnAfterThreeSeconds) {
    engine::test::TempDir data;
    engine::Runtime rt(sdk_test::Options(data.Path(), {}, {"scenes/loading.json", "scenes/dev/lifecycle.json"}));
    engine::CaptureSink log;
    rt.LoadSceneNow(0);
    ASSERT_TRUE(KXutils::instance);
    ASSERT_TRUE(GAManager::Instance);
    const KXutils& k = *KXutils::instance;
    EXPECT_FALSE(k.MediationApp_ID.empty());
    EXPECT_FALSE(k.Push_ID.empty());
    EXPECT_FALSE(k.AttributionDev_ID.empty());
    EXPECT_FALSE(k.App_ID.empty());
    EXPECT_FALSE(k.AdNetworkName.empty());
    auto* splash = engine::FindObjectOfType<LoadingSplash>();
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(splash->progressFill);
    const engine::GameObject* title = engine::GameObject::Find("Splash/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::Text>()->text, "linedrive");

    sdk_test::RunFor(rt, 1.5f);
    // Half of the three seconds gives 1.5 / 3 = 0.5. The tolerance of 0.02 corresponds to 0.06 s,
    // which leaves room for a few frames.
    EXPECT_NEAR(splash->Progress(), 0.5f, 0.02f);
    EXPECT_NEAR(splash->progressFill->anchorMax.x, 0.5f, 0.02f) << "the bar shows the progress";
    EXPECT_TRUE(log.Contains("velta-script: I got RewardedVideoAvailabilityChangedEvent, value = True"));
    // The scene holds both a hub and a manager, yet analytics is initialised once; nothing has
    // initialised it beforehand as the fixture does.
    EXPECT_EQ(sdk::LocalAnalytics::Current().initializeCount(), 1);
    EXPECT_EQ(sdk::LocalAnalytics::Current().path(), data.Path() / "analytics.sqlite");

    // Brings the total to 3.1 s, just past the scene change.
    sdk_test::RunFor(rt, 1.6f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_TRUE(KXutils::instance);
    EXPECT_TRUE(GAManager::Instance);
    EXPECT_EQ(engine::FindObjectOfType<LoadingSplash>(), nullptr) << "the splash goes with its scene";
}
