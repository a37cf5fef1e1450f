// The local attribution, push and social SDKs: what reaches the game, when,
// and how bad input is reported.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/core/Debug.h"
#include "sdk/attribution/LocalAttribution.h"
#include "sdk/push/LocalPush.h"
#include "sdk/social/LocalSocial.h"
#include "tests/support/SdkTestSupport.h"
#include "tests/support/TempDir.h"

using namespace sdk;
using sdk_test::RunFor;

namespace {

// Turns a callback into one string, a word for the callback followed by its payload. Comparing the
// whole vector then checks which callbacks fired, how often and in what order.
struct Listener : ConversionDataListener {
    std::vector<std::string> calls;
    void onConversionDataSuccess(const std::string& t) override { calls.push_back("success " + t); }
    void onConversionDataFail(const std::string& t) override { calls.push_back("fail " + t); }
    void onAppOpenAttribution(const std::string& t) override { calls.push_back("open " + t); }
    void onAppOpenAttributionFailure(const std::string& t) override { calls.push_back("openFail " + t); }
};

}  // namespace

// Both runs share one data folder but build a new Runtime, so anything the second start knows of
// the first must come from that folder. That is what flips is_first_launch from true to false.
TEST(LocalAttribution, OrganicInstallReachesTheListenerShortlyAfterStart) {
    engine::test::TempDir data;
    auto listener = std::make_shared<Listener>();
    // The loop index doubles as the number of answers heard so far. In the second pass the
    // listener holds 1 entry right after the start and 2 once the answer has come.
    for (int run = 0; run < 2; ++run) {
        engine::Runtime rt(sdk_test::Options(data.Path()));
        LocalAttribution& a = LocalAttribution::Current();
        a.InitSDK("dev-key", "app-id", listener);
        a.StartSDK();
        rt.Step(0.02f);
        EXPECT_EQ(listener->calls.size(), static_cast<size_t>(run)) << "not at once";
        RunFor(rt, 0.6f);
        // This must stop the test when it fails, because back() on an empty vector is undefined.
        ASSERT_EQ(listener->calls.size(), static_cast<size_t>(run + 1));
        const std::string& got = listener->calls.back();
        EXPECT_NE(got.find("\"af_status\":\"Organic\""), std::string::npos) << got;
        EXPECT_NE(got.find(run == 0 ? "\"is_first_launch\":true" : "\"is_first_launch\":false"), std::string::npos)
            << got;
    }

    // A listener the game let go hears nothing; a missing key is a failure.
    engine::Runtime rt(sdk_test::Options(data.Path()));
    // Fresh listeners keep these cases apart from the entries the first one gathered above.
    auto gone = std::make_shared<Listener>();
    auto kept = std::make_shared<Listener>();
    LocalAttribution::Current().InitSDK("dev-key", "app-id", gone);
    LocalAttribution::Current().StartSDK();
    // The test gives up its own reference before the answer is due, so the delivery comes round
    // while the game no longer holds the listener.
    gone.reset();
    RunFor(rt, 1.0f);
    // The newer runtime takes over Current() although the first is still in scope, so the calls
    // below set up an SDK with a fresh state.
    engine::Runtime rt2(sdk_test::Options(data.Path()));
    LocalAttribution::Current().InitSDK("", "app-id", kept);
    LocalAttribution::Current().StartSDK();
    RunFor(rt2, 1.0f);
    // Comparing the whole vector also proves that no success follows the failure and that the
    // failure is reported once.
    EXPECT_EQ(kept->calls, std::vector<std::string>{"fail devKey is missing"});
}

TEST(LocalAttribution, ItsLogWritesOnlyInDebugMode) {
    engine::test::TempDir data;
    engine::Runtime rt(sdk_test::Options(data.Path()));
    engine::CaptureSink log;
    LocalAttribution& a = LocalAttribution::Current();
    // Debug mode is still off here, so this line must stay out of the sink but is kept in
    // logLines(). That gives one captured text against two kept lines at the end.
    a.Log("didReceiveConversionData", "quiet");
    a.SetIsDebug(true);
    a.Log("didReceiveConversionData", "{\"af_status\":\"Organic\"}");
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"attribution: didReceiveConversionData: {\"af_status\":\"Organic\"}"});
    EXPECT_EQ(a.logLines().size(), 2u);
}

TEST(LocalPush, KeepsTheStartUpAndDeliversOpenedNotificationsAfterIt) {
    engine::test::TempDir data;
    engine::Runtime rt(sdk_test::Options(data.Path()));
    LocalPush& p = LocalPush::Current();
    std::vector<std::string> opened;
    // No handler exists yet and StartInit has not run, so the notification has to be held until
    // there is someone to tell.
    p.OpenNotification({"n1", "Come back", "Your car is waiting", ""});  // the tap that launched the game
    p.StartInit("push-app", std::nullopt);
    p.HandleNotificationOpened([&](const OpenedNotification& n) { opened.push_back(n.notificationId); });
    p.Settings({{"kOSSettingsAutoPrompt", false}, {"kOSSettingsInAppLaunchURL", false}});
    p.EndInit();
    p.SetInFocusDisplaying(InFocusDisplay::Notification);
    // EndInit must not call the handler itself. Delivery waits for the next step, so the game is
    // not called back in the middle of its own start-up code.
    EXPECT_TRUE(opened.empty());
    rt.Step(0.02f);
    EXPECT_EQ(opened, std::vector<std::string>{"n1"});
    EXPECT_TRUE(p.initialised());
    EXPECT_EQ(p.settings().size(), 2u);
    EXPECT_EQ(p.inFocusDisplay(), InFocusDisplay::Notification);

    // A second runtime starts with an uninitialised push SDK, so the refusal below owes nothing to
    // the successful start above.
    engine::Runtime rt2(sdk_test::Options(data.Path()));
    engine::CaptureSink log;
    LocalPush::Current().StartInit("", std::nullopt);
    LocalPush::Current().EndInit();
    EXPECT_FALSE(LocalPush::Current().initialised());
    EXPECT_TRUE(log.Contains("push: the app id is empty; notifications are off"));
}

// The handler appends each answer, so an index in results is the position of its API call: 0 and 1
// from the first part, 2 to 5 from the second.
TEST(LocalSocial, GraphQueriesAnswerFromLocalFilesAndReportBadAnswers) {
    engine::test::TempDir data;
    engine::Runtime rt(sdk_test::Options(data.Path()));
    engine::CaptureSink log;
    LocalSocial& s = LocalSocial::Current();
    std::vector<GraphResult> results;
    auto handler = [&](const GraphResult& r) { results.push_back(r); };

    // The early query is answered through the handler as well, with an error, and is not dropped.
    // It therefore takes index 0.
    s.API("/me/friends", HttpMethod::Get, handler);  // before start-up
    s.Init(nullptr, nullptr);
    rt.Step(0.02f);
    ASSERT_TRUE(s.IsInitialized());
    s.API("/me/friends", HttpMethod::Get, handler);  // the shipped answer
    rt.Step(0.02f);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].error, "the social SDK is not initialised");
    EXPECT_TRUE(results[1].error.empty()) << results[1].error;
    EXPECT_NE(results[1].rawResult.find("\"data\""), std::string::npos);

    // From here on answers come from the temporary folder, where /me/friends maps to
    // me_friends.json. The braces around the stream below close it, so the cut-off JSON is on disk
    // before the query reads it.
    s.SetGraphFolder(data.Path());
    { std::ofstream(data.Path() / "me_friends.json") << "{\"data\": [ {\"id\": \"1\", "; }
    s.API("/me/friends", HttpMethod::Get, handler);
    s.API("/me/../../etc/passwd", HttpMethod::Get, handler);
    s.API("/me/friends", HttpMethod::Post, handler);
    // The file goes away before the step, yet results[2] must still report a malformed answer. API
    // therefore has to read the file during the call, since a later read would find nothing there.
    std::filesystem::remove(data.Path() / "me_friends.json");
    s.API("/me/friends", HttpMethod::Get, handler);
    rt.Step(0.02f);
    ASSERT_EQ(results.size(), 6u);
    // rfind with position 0 equal to 0 means "starts with". The test fixes the start of the
    // message and leaves the detail after it free.
    EXPECT_EQ(results[2].error.rfind("malformed answer to /me/friends", 0), 0u) << results[2].error;
    EXPECT_TRUE(results[2].rawResult.empty());
    EXPECT_EQ(results[3].error, "not a graph query path: \"/me/../../etc/passwd\"");
    EXPECT_EQ(results[4].error.rfind("only GET queries", 0), 0u);
    EXPECT_EQ(results[5].error.rfind("no local answer for /me/friends", 0), 0u);
}

TEST(LocalSocial, DialogsHideTheGameWhileTheyAreUp) {
    engine::test::TempDir data;
    engine::Runtime rt(sdk_test::Options(data.Path()));
    engine::CaptureSink log;
    LocalSocial& s = LocalSocial::Current();
    // Logging in before Init must leave a log line and do nothing else. The shown list further
    // down would catch a stray hide callback.
    s.LogInWithReadPermissions({"email"});
    EXPECT_TRUE(log.Contains("social: LogInWithReadPermissions ignored: the social SDK is not initialised"));

    std::vector<bool> shown;
    bool initDone = false;
    s.Init([&] { initDone = true; }, [&](bool isShown) { shown.push_back(isShown); });
    rt.Step(0.02f);
    ASSERT_TRUE(initDone);
    s.LogInWithReadPermissions({"public_profile", "email"});
    rt.Step(0.02f);
    // The callback's argument tells whether the game is visible, so false is the dialog covering
    // it and the later true is the game coming back.
    EXPECT_EQ(shown, std::vector<bool>{false});
    ASSERT_TRUE(s.dialog());
    // Nobody presses anything: the dialog closes by itself within this time and grants the
    // permissions asked for, in the order given.
    RunFor(rt, 1.1f);
    // The extra parentheses are needed because the preprocessor does not group by braces and would
    // split the macro argument at the comma.
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    EXPECT_TRUE(s.loggedIn());
    EXPECT_EQ(s.permissions(), (std::vector<std::string>{"public_profile", "email"}));
    EXPECT_FALSE(s.dialog());
}
