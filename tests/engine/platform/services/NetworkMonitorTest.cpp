// Network reachability: how interfaces classify, what the system reports,
// and the offline switch through Application.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/platform/services/DesktopServices.h"
#include "engine/platform/services/NetworkMonitor.h"

using namespace engine;
using engine::platform::NetworkInterface;
using engine::platform::NetworkMonitor;
using R = engine::NetworkReachability;

// Classifies hand-made lists, so the result does not depend on the machine's own network.
TEST(NetworkMonitor, InterfacesClassifyAsLocalNetworkCarrierOrNothing) {
    // The flags after the name are up, loopback and having an address, as the variations below
    // show.
    const NetworkInterface lo{"lo", true, true, true};
    const NetworkInterface eth{"eth0", true, false, true};
    const NetworkInterface wlanDown{"wlan0", false, false, true};
    const NetworkInterface ethNoAddress{"enp3s0", true, false, false};
    // Carries the same flags as eth0, so the name alone marks it as a carrier interface;
    // rmnet_data0 likewise.
    const NetworkInterface wwan{"wwan0", true, false, true};
    const NetworkInterface rmnet{"rmnet_data0", true, false, true};
    struct Case {
        std::vector<NetworkInterface> interfaces;
        R expected;
    };
    // A local network wins over a carrier whatever the order: {wwan, eth} lists the carrier first
    // and still expects the local network. An interface that is down or has no address counts for
    // nothing.
    const Case cases[] = {
        {{}, R::NotReachable},
        {{lo}, R::NotReachable},
        {{lo, wlanDown, ethNoAddress}, R::NotReachable},
        {{lo, eth}, R::ReachableViaLocalAreaNetwork},
        {{lo, wwan}, R::ReachableViaCarrierDataNetwork},
        {{rmnet}, R::ReachableViaCarrierDataNetwork},
        {{wwan, eth}, R::ReachableViaLocalAreaNetwork},
        {{NetworkInterface{"wwan0", false, false, true}, ethNoAddress}, R::NotReachable},
    };
    for (const Case& c : cases) {
        std::string names;
        for (const auto& i : c.interfaces) names += i.name + " ";
        SCOPED_TRACE(names);
        EXPECT_EQ(NetworkMonitor::Classify(c.interfaces), c.expected);
    }
}

TEST(NetworkMonitor, TheSystemListsItsLoopbackInterface) {
    const auto interfaces = NetworkMonitor::SystemInterfaces();
    auto lo = std::find_if(interfaces.begin(), interfaces.end(), [](const NetworkInterface& i) { return i.loopback; });
    // An ASSERT, because `lo` is dereferenced below and must not be the end iterator.
    ASSERT_NE(lo, interfaces.end()) << "every Linux network namespace has a loopback interface";
    EXPECT_EQ(std::count_if(interfaces.begin(), interfaces.end(),
                            [&](const NetworkInterface& i) { return i.name == lo->name; }),
              1)
        << "one entry per interface, however many addresses it has";
}

TEST(NetworkMonitor, OfflineSwitchOverridesTheSystemThroughApplication) {
    // Installs the reachability provider and turns the offline switch on in one step.
    platform::InstallDesktopServices(true);
    EXPECT_TRUE(NetworkMonitor::forcedOffline());
    EXPECT_EQ(Application::internetReachability(), R::NotReachable);

    NetworkMonitor::ForceOffline(false);
    // Compared with a fresh classification instead of a fixed value, so it holds on machines with
    // and without a network.
    EXPECT_EQ(Application::internetReachability(), NetworkMonitor::Classify(NetworkMonitor::SystemInterfaces()));

    // Both hooks are process-wide and would otherwise stay installed for later tests.
    Application::SetReachabilityProvider(nullptr);
    Application::SetUrlOpener(nullptr);
}
