#pragma once
// Network reachability from the system's interfaces: an interface that is up,
// running, not loopback and has a routable address means the local network
// (or carrier data for modem interfaces, wwan* and rmnet*); none means not
// reachable. A local network wins over carrier data, as on a phone with
// Wi-Fi and mobile data both on. ForceOffline (the --offline switch) makes
// every query answer NotReachable, for tests of offline behaviour.
//
// This says whether the device has a network, not whether a given server
// answers: no traffic is sent.

#include <string>
#include <vector>

#include "engine/core/Application.h"

namespace engine::platform {

struct NetworkInterface {
    std::string name;
    bool up = false;  // administratively up and running
    bool loopback = false;
    bool hasRoutableAddress = false;  // IPv4 other than link-local, or global IPv6
};

class NetworkMonitor {
public:
    // The reachability the system reports now, or NotReachable when forced offline.
    static NetworkReachability Current();
    static void ForceOffline(bool offline);
    static bool forcedOffline();

    // Makes Current the provider behind Application::internetReachability().
    static void Install();

    // The interfaces as the system lists them (getifaddrs), one per name.
    static std::vector<NetworkInterface> SystemInterfaces();
    // The reachability a set of interfaces gives.
    static NetworkReachability Classify(const std::vector<NetworkInterface>& interfaces);
    // wwan* and rmnet*: modems of mobile data networks.
    static bool IsCarrierInterface(const std::string& name);
};

}  // namespace engine::platform
