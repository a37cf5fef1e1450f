/*
 * Runs an engine over a temporary data folder, enters scene 0, initialises analytics, and adds a
 * hub when a test asks for one. MakeHub fills in the settings before it steps, since the start-up
 * in those frames reads them. Tests then begin with an empty log.
 */
#include "tests/game/ads/HubFixture.h"

#include "engine/core/GameObject.h"

HubTest::HubTest()
    : rt(sdk_test::Options(data.Path(), std::filesystem::path(LD_SOURCE_ROOT) / "tests/game/ads/fixtures",
                           {"scenes/first.json", "scenes/second.json"})),
      mediation(sdk::LocalAdMediation::Current()),
      analytics(sdk::LocalAnalytics::Current()) {
    rt.LoadSceneNow(0);
    analytics.Initialize();
}

KXutils& HubTest::MakeHub(const std::function<void(KXutils&)>& configure) {
    hub = engine::GameObject::Create("SDKs")->AddComponent<KXutils>();
    hub->MediationApp_ID = "app-key";
    hub->Push_ID = "push-id";
    hub->AttributionDev_ID = "dev-key";
    hub->App_ID = "app-id";
    hub->AdNetworkName = "house-net";
    // Runs after the defaults, so a test can override them.
    if (configure) configure(*hub);
    rt.Step(0.02f);
    rt.Step(0.02f);
    startUpLog = log.Texts();
    log.Clear();
    return *hub;
}

std::vector<sdk_test::EventRow> HubTest::Events() const {
    return sdk_test::ReadEvents(data.Path() / sdk::LocalAnalytics::kFileName);
}
