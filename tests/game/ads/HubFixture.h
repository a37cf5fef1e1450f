#pragma once
// A running hub over the local SDKs: a two-scene build list (the hub starts in
// scene 0), a fresh data folder, analytics initialised, the log captured.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/mediation/LocalAdMediation.h"
#include "src/ads/KXutils.h"
#include "tests/support/SdkTestSupport.h"
#include "tests/support/TempDir.h"

class HubTest : public testing::Test {
protected:
    HubTest();

    // Creates the hub with test keys, lets `configure` change its settings,
    // runs its start-up and the frame that delivers the start-up events, then
    // moves the log lines so far to startUpLog.
    KXutils& MakeHub(const std::function<void(KXutils&)>& configure = {});
    std::vector<sdk_test::EventRow> Events() const;
    void RunFor(float seconds) { sdk_test::RunFor(rt, seconds); }

    engine::test::TempDir data;
    engine::Runtime rt;
    engine::CaptureSink log;
    std::vector<std::string> startUpLog;
    sdk::LocalAdMediation& mediation;
    sdk::LocalAnalytics& analytics;
    KXutils* hub = nullptr;
};
