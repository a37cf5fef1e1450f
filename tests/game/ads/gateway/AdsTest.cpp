// The ad gateway over the hub and the local ad network: the singleton rule,
// interstitial requests, and the four rewarded flows from their buttons to
// their effects.

#include <functional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "src/ads/gateway/Ads.h"
#include "src/game/LevelManager.h"
#include "tests/game/ads/gateway/GatewayTest.h"

namespace gateway_test {
namespace {

using Lines = std::vector<std::string>;
using engine::Application;
using engine::NetworkReachability;

// What a rewarded flow can change.
struct GameState {
    int coins, pending, level, skips;
    bool hintShown, hintButtonShown;
    bool operator==(const GameState&) const = default;
};

// Lets the test framework print the members by name when two snapshots differ.
std::ostream& operator<<(std::ostream& os, const GameState& s) {
    return os << "{coins " << s.coins << ", pending " << s.pending << ", level " << s.level << ", skips " << s.skips
              << ", hint " << s.hintShown << ", hint button " << s.hintButtonShown << "}";
}

class AdsTest : public GatewayTest {
public:
    GameState State() {
        return {Coins(),
                game().c,
                LevelManager::levelIndex,
                GameManager::skipCount,
                game().LvlHint->activeSelf(),
                ui().HintButton->activeSelf()};
    }
    // "action ad_type" of the recorded ad events of one type.
    std::vector<std::string> AdEvents(const std::string& type) {
        std::vector<std::string> rows;
        // An ad that shows can also leave an impression row; skipping those keeps one entry per ad
        // event.
        for (const auto& r : AnalyticsEvents())
            if (r.adType == type && r.action != "impression") rows.push_back(r.action + " " + r.adType);
        return rows;
    }
};

// Ads requests its load first and tests for an existing instance afterwards, so even a surplus
// component causes one load. It removes itself, not the object it sits on, and does so by the next
// frame. Being removed, it is never enabled, which is why one load is recorded instead of two.
TEST_F(AdsTest, ASecondAdsRequestsALoadThenRemovesItsComponentOnly) {
    StartGame();
    const engine::Ref<Ads> first = Ads::instance;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameObject().name, "Ads");
    EXPECT_EQ(mediation.Count("LoadInterstitial"), 2) << "the scene's Ads loads on creation and when enabled";

    mediation.calls.clear();
    const engine::Ref<engine::GameObject> other = engine::GameObject::Create("Second Ads");
    other->AddComponent<Ads>();
    EXPECT_EQ(mediation.calls, Lines{"LoadInterstitial"}) << "the load comes before the singleton test; no enable";
    Frames(1);
    ASSERT_TRUE(other) << "the object stays";
    EXPECT_EQ(other->GetComponent<Ads>(), nullptr);
    EXPECT_EQ(Ads::instance.get(), first.get());

    // A reload's Ads takes over from the unloaded one.
    engine::SceneManager::LoadScene(1);
    Frames(1);
    // The Ref turns false once the unloaded scene's component is gone; the new scene's Ads could
    // not take over if the old one still counted as live.
    EXPECT_FALSE(first);
    ASSERT_TRUE(Ads::instance);
    EXPECT_EQ(Ads::instance->gameObject().name, "Ads");
}

// The load is requested after the show, so the next ad gets ready while the current one is on
// screen. That is why an interstitial is ready again right after the close, without a further
// request.
TEST_F(AdsTest, InterstitialTriesToShowThenLoadsTheNext) {
    StartGame();
    Seconds(1.0f);  // the start-up load is ready by now
    mediation.calls.clear();
    Ads::instance->Interstitial_Ad();
    EXPECT_EQ(mediation.calls, (Lines{"IsInterstitialReady", "ShowInterstitial", "LoadInterstitial"}));
    Seconds(0.25f);
    EXPECT_EQ(log.Count("Interstitial Ad"), 1);
    EXPECT_EQ(log.Count("velta-script: I got InterstitialAdOpenedEvent"), 1);

    // The next one loads while this one shows.
    Seconds(network.settings().interstitialSeconds);
    EXPECT_EQ(log.Count("velta-script: I got InterstitialAdClosedEvent"), 1);
    EXPECT_TRUE(network.IsInterstitialReady());
    EXPECT_EQ(AdEvents("interstitial"), Lines{"show interstitial"});
}

// The level is read from the store on each press, so changing it needs no scene reload. Levels
// below 5, negative ones included, do nothing and log nothing. Unlike Interstitial_Ad, this path
// requests no new load, so the row that shows uses up the ready ad and has to come last.
TEST_F(AdsTest, ButtonInterstitialShowsFromStoredLevelFiveOn) {
    StartGame();
    Seconds(1.0f);
    ASSERT_TRUE(network.IsInterstitialReady());
    const struct {
        int level;
        bool shows;
    } cases[] = {{-3, false}, {4, false}, {5, true}};
    for (const auto& c : cases) {
        store->SetInt("levelIndex", c.level);
        log.Clear();
        mediation.calls.clear();
        Ads::instance->Button_Interstitial();
        Seconds(0.25f);
        if (c.shows) {
            EXPECT_EQ(mediation.calls, (Lines{"IsInterstitialReady", "ShowInterstitial"})) << c.level;
            ASSERT_FALSE(log.entries.empty());
            EXPECT_EQ(log.Texts().front(), "Ads before sector 1");
            EXPECT_TRUE(log.Contains("velta-script: I got InterstitialAdOpenedEvent"));
        } else {
            EXPECT_TRUE(mediation.calls.empty()) << c.level;
            EXPECT_TRUE(log.entries.empty()) << c.level;
        }
    }
}

// With no video available the callback stays pending in the hub, where it can be compared. Calling
// a flow twice must give the same callback, and different flows must give different ones.
TEST_F(AdsTest, EachFlowKeepsOneCallbackForTheProcess) {
    network.SetFillMode(sdk::FillMode::Never);
    StartGame();
    Ads& ads = *Ads::instance;
    const std::function<void(Ads&)> flows[] = {&Ads::Reward_Ad_100, &Ads::Skip, &Ads::Hint, &Ads::Reward_Ad_Multiply};
    std::vector<KXutils::RewardVideoCallback> seen;
    for (const auto& flow : flows) {
        flow(ads);
        const KXutils::RewardVideoCallback first = hub().RewardSuccessEvent;
        ASSERT_TRUE(first) << "pending while no video is available";
        flow(ads);
        EXPECT_TRUE(hub().RewardSuccessEvent == first) << "the same flow hands over the same callback";
        for (const auto& other : seen) EXPECT_FALSE(other == first) << "every flow has its own";
        seen.push_back(first);
    }
    // Four flows called twice each give 8 refusals; the request after the reload comes later and
    // is not in this count.
    EXPECT_EQ(log.Count("rewarded Video Not available"), 8);

    engine::SceneManager::LoadScene(1);
    Frames(1);
    // This is a new Ads instance, as the old scene is gone. The equal callback shows that it
    // belongs to the process and not to the component, so it must not rely on the component that
    // first handed it over.
    Ads::instance->Reward_Ad_100();
    EXPECT_TRUE(hub().RewardSuccessEvent == seen.front()) << "kept across scene reloads";
}

// The refused Coins100 request leaves its callback pending, and the later x2 request has to
// replace it. The balance starts at 100 and the win reward of 25 is doubled to 50, giving 150; a
// result of 250 would mean that the first callback was paid too.
TEST_F(AdsTest, AnUnavailableVideoGrantsNothingAndTheNextFlowOnlyItsOwnEffectOnce) {
    network.SetFillMode(sdk::FillMode::Never);
    StartGame();
    Press("MainMenu", "Coins100");
    EXPECT_TRUE(log.Contains("rewarded Video Not available"));
    EXPECT_EQ(AdEvents("rewarded_video"), Lines{"failed_show rewarded_video"});

    network.SetFillMode(sdk::FillMode::Always);
    Seconds(network.settings().retrySeconds);
    ASSERT_TRUE(network.IsRewardedVideoAvailable());
    ui().UILevelComplete();
    Press("LevelWon", "X2");
    WatchRewardedVideo();
    EXPECT_EQ(game().c, 50) << "doubled once";
    Seconds(2.0f);
    EXPECT_EQ(Coins(), 150) << "the doubled reward only, no 100 coins";
    EXPECT_EQ(log.Count("velta-script: I got RewardedVideoAdClosedEvent"), 1);
}

TEST_F(AdsTest, TheWinPanelTakesOneChoiceOnly) {
    // Either order: the second press, within the coin flight or the video,
    // does nothing; one reward is paid and one level is skipped forward.
    for (const bool declineFirst : {true, false}) {
        // Both rounds start from the same stored level and coins, so the second does not depend on
        // what the first earned.
        SCOPED_TRACE(declineFirst ? "No thanks, then x2" : "x2, then No thanks");
        store->SetInt("levelIndex", 0);
        store->SetInt("Coins", 100);
        StartGame();
        Seconds(network.settings().retrySeconds);
        ASSERT_TRUE(network.IsRewardedVideoAvailable());
        ui().UILevelComplete();
        Press("LevelWon", declineFirst ? "NoThanks" : "X2");
        Frames(10);
        Press("LevelWon", declineFirst ? "X2" : "NoThanks");
        // The first press locks both buttons, which is what makes the second press harmless in
        // either order.
        EXPECT_FALSE(ui().x2Button->interactable);
        EXPECT_FALSE(ui().NothanksButton->interactable);
        WatchRewardedVideo();
        Seconds(4.0f);  // coins land, the next level loads, any late reward arrives
        // Starting from 100, declining pays the plain 25 and x2 pays 50. A total of 175 would mean
        // that both choices were paid.
        EXPECT_EQ(Coins(), declineFirst ? 125 : 150);
        EXPECT_EQ(LevelManager::levelIndex.Get(), 1) << "the next level waits to be played";
    }
}

// The hub and the callback outlive the scene, so the callback still runs when the video closes. It
// must then notice that the win panel it was pressed on is gone.
TEST_F(AdsTest, AnX2VideoThatClosesAfterItsSceneWasReloadedPaysNothing) {
    StartGame();
    Seconds(network.settings().retrySeconds);
    ui().UILevelComplete();
    Press("LevelWon", "X2");
    engine::SceneManager::LoadScene(1);  // the level restarts under the playing video
    Frames(2);
    // Read after the reload, so the comparison is with the new attempt and not with the finished
    // one.
    const int coins = Coins(), reward = game().c;
    WatchRewardedVideo();
    Seconds(2.0f);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(game().c, reward) << "the new attempt's reward is not doubled";
    EXPECT_EQ(LevelManager::levelIndex.Get(), 0);
}

TEST_F(AdsTest, AnX2VideoClosedUnrewardedGivesTheChoiceBack) {
    StartGame();
    Seconds(network.settings().retrySeconds);
    ui().UILevelComplete();
    Press("LevelWon", "X2");
    ASSERT_TRUE(hub().RewardSuccessEvent);
    // Calls the pending callback by hand, because the hub's closed event hands it true. A refusal
    // has to unlock the buttons that the x2 press locked, or the player would be stuck on the win
    // panel.
    hub().RewardSuccessEvent(false);
    EXPECT_TRUE(ui().NothanksButton->interactable) << "the player can still take the plain reward";
    Press("LevelWon", "NoThanks");
    Seconds(3.0f);
    EXPECT_EQ(Coins(), 125);
}

// Runs the callbacks directly with false while no video is available, and compares with one
// snapshot taken before the loop, so a change made by an earlier flow would show in the later
// rounds as well. With skipCount at 3, a skip that went through would be seen as a drop to 0.
TEST_F(AdsTest, ACallbackToldFalseChangesNothing) {
    network.SetFillMode(sdk::FillMode::Never);
    store->SetInt("skipCount", 3);
    StartGame();
    Press("MainMenu", "Play");
    ui().UILevelComplete();
    const GameState before = State();
    for (void (Ads::*flow)() : {&Ads::Reward_Ad_100, &Ads::Skip, &Ads::Hint, &Ads::Reward_Ad_Multiply}) {
        (Ads::instance.get()->*flow)();
        const KXutils::RewardVideoCallback pending = hub().RewardSuccessEvent;
        ASSERT_TRUE(pending);
        pending(false);
        Seconds(1.0f);
        EXPECT_EQ(State(), before);
    }
    EXPECT_TRUE(Shown("LevelWon/X2"));
}

// The network is taken away after the win panel has opened, so the press itself must check
// reachability, before it reaches the hub or the mediation. The refused press must not use up the
// choice: the same button works once a network is back.
TEST_F(AdsTest, WithoutANetworkTheX2OfferDoesNothingAndSaysNothing) {
    StartGame();
    ui().UILevelComplete();
    Application::SetReachabilityProvider([] { return NetworkReachability::NotReachable; });
    log.Clear();
    mediation.calls.clear();
    Press("LevelWon", "X2");
    Frames(1);
    EXPECT_TRUE(log.entries.empty()) << testing::PrintToString(log.Texts());
    EXPECT_TRUE(mediation.calls.empty());
    EXPECT_FALSE(hub().RewardSuccessEvent);
    WatchRewardedVideo();
    EXPECT_EQ(game().c, 25);

    // Wifi is a network too.
    Application::SetReachabilityProvider([] { return NetworkReachability::ReachableViaLocalAreaNetwork; });
    Press("LevelWon", "X2");
    WatchRewardedVideo();
    EXPECT_EQ(game().c, 50);
}

// Scene 1 is loaded directly, skipping the loading scene that brings the hub. The requests still
// have to return normally, with no mediation call and the balance left at 100.
TEST_F(AdsTest, WithoutAHubNoAdvertisementIsAvailable) {
    rt.LoadSceneNow(1);
    Frames(1);
    EXPECT_EQ(
        log.Count("Ads: no SDK hub (KXutils) is live, so no advertisement can be shown; start from the loading scene"),
        1);
    mediation.calls.clear();
    Press("MainMenu", "Coins100");
    Ads::instance->Interstitial_Ad();
    Ads::instance->Button_Interstitial();
    Frames(1);
    EXPECT_TRUE(mediation.calls.empty());
    EXPECT_EQ(log.Count("rewarded Video Not available"), 1);
    EXPECT_EQ(log.Count("Interstitial Ad"), 1);
    EXPECT_EQ(Coins(), 100);
}

// Each rewarded button of the screens reaches Ads through its binding; the
// effect comes when the video closes, not before.
struct RewardedButton {
    const char* name;
    std::function<void(AdsTest&)> prepare;  // before the scene starts
    std::function<void(AdsTest&)> press;
    std::function<void(GameState&)> effect;  // at once when the video closes
    int coinsGained;                         // once the balance has counted up
};

class RewardedButtonTest : public AdsTest, public testing::WithParamInterface<RewardedButton> {};

// Presses one button, checks that nothing happens while the video plays, then applies the row's
// expected effect to the snapshot and compares it with the game after the close.
TEST_P(RewardedButtonTest, GrantsItsEffectWhenTheVideoCloses) {
    const RewardedButton& flow = GetParam();
    if (flow.prepare) flow.prepare(*this);
    StartGame();
    const int coins = Coins();
    flow.press(*this);
    // Taken after the press, since opening the level or the win panel already changes the state;
    // the balance to compare with was read before it.
    GameState expected = State();
    Seconds(1.0f);
    EXPECT_TRUE(network.view().overlay) << "the video plays";
    EXPECT_EQ(State(), expected) << "nothing before the close";

    // The loop is bounded at 320 frames, so a video that never closes fails the ASSERT below
    // instead of hanging the test.
    for (int i = 0; i < 320 && !log.Contains("velta-script: I got RewardedVideoAdClosedEvent"); ++i) Frames(1);
    ASSERT_TRUE(log.Contains("velta-script: I got RewardedVideoAdClosedEvent"));
    flow.effect(expected);
    GameState now = State();
    now.coins = expected.coins = 0;  // counted separately: the x2 balance counts up
    EXPECT_EQ(now, expected);
    // Gives the balance time to finish counting before the total is checked.
    Seconds(1.5f);
    EXPECT_EQ(Coins(), coins + flow.coinsGained);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Flows, RewardedButtonTest,
    testing::Values(
        RewardedButton{"Coins100", nullptr, [](AdsTest& t) { t.Press("MainMenu", "Coins100"); }, [](GameState&) {}, 100},
        RewardedButton{"Hint", nullptr,
                       [](AdsTest& t) {
                           t.Press("MainMenu", "Play");
                           t.Press("InGame", "Hint");
                       },
                       [](GameState& s) {
                           // The hint takes the place of its button. The -30 below means that this
                           // flow ends with 30 coins fewer than before the press.
                           s.hintShown = true;
                           s.hintButtonShown = false;
                       },
                       -30},
        RewardedButton{"Skip", [](AdsTest& t) { t.store->SetInt("skipCount", 3); },
                       [](AdsTest& t) {
                           t.Press("MainMenu", "Play");
                           t.Press("InGame", "Skip");
                       },
                       [](GameState& s) {
                           s.level = 1;
                           s.skips = 0;
                       },
                       0},
        RewardedButton{"X2", nullptr,
                       [](AdsTest& t) {
                           t.ui().UILevelComplete();
                           t.Press("LevelWon", "X2");
                       },
                       [](GameState& s) { s.pending *= 2; }, 50}),
    [](const testing::TestParamInfo<RewardedButton>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace gateway_test
