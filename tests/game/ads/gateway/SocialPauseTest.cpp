// The social SDK hides the game behind its own screens (login, share): the
// hub's hide handler sets the time scale to 0, and that must stop the game,
// not only a number: physics, game time and delayed calls stand still until
// the game is shown again.

#include "engine/core/Time.h"
#include "sdk/social/LocalSocial.h"
#include "tests/game/ads/gateway/GatewayTest.h"

namespace gateway_test {
namespace {

TEST_F(GatewayTest, TheSocialHideHandlerPausesTheGameUntilItIsShownAgain) {
    StartGame();
    sdk::LocalSocial& social = sdk::LocalSocial::Current();
    ASSERT_TRUE(social.IsInitialized()) << "the hub fixture starts the social SDK";
    const engine::Transform& crate = RootNamed("Crate").transform();
    Seconds(0.25f);
    const float fallen = crate.position().y;
    EXPECT_LT(fallen, 0.0f) << "the crate falls while the game runs";

    game().Invoke("Ad", 0.5f);
    hub().SocialLogin();
    Frames(2);
    ASSERT_TRUE(social.dialog()) << "the login screen hides the game";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const float y = crate.position().y;
    const float time = engine::Time::time();
    Seconds(0.75f);
    EXPECT_EQ(crate.position().y, y) << "no physics while hidden";
    EXPECT_EQ(engine::Time::time(), time);
    EXPECT_FALSE(log.Contains("Interstitial Ad")) << "a delayed call waits";

    Seconds(0.5f);  // the login screen closes after 1 s
    EXPECT_FALSE(social.dialog());
    EXPECT_TRUE(social.loggedIn());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Seconds(0.5f);
    EXPECT_LT(crate.position().y, y) << "the crate falls again";
    EXPECT_TRUE(log.Contains("Interstitial Ad"));
}

}  // namespace
}  // namespace gateway_test
