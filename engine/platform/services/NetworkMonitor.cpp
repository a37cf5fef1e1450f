/*
 * Each query takes a fresh snapshot: the system's address entries are merged into one record per
 * interface name, and the records are then reduced to a single answer. The forced-offline flag is
 * tested first and skips the system altogether. It is the only state kept between calls, and being
 * atomic it can be switched from another thread.
 */
#include "engine/platform/services/NetworkMonitor.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <atomic>

namespace engine::platform {

namespace {

std::atomic<bool> gOffline{false};

bool Routable(const sockaddr* addr) {
    if (!addr) return false;
    if (addr->sa_family == AF_INET) {
        const uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(addr)->sin_addr.s_addr);
        const bool linkLocal = (ip >> 16) == 0xA9FE;  // 169.254/16: no DHCP answered
        const bool loopback = (ip >> 24) == 127;
        return ip != 0 && !linkLocal && !loopback;
    }
    if (addr->sa_family == AF_INET6) {
        const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(addr)->sin6_addr;
        return !IN6_IS_ADDR_LINKLOCAL(&a) && !IN6_IS_ADDR_LOOPBACK(&a) && !IN6_IS_ADDR_UNSPECIFIED(&a);
    }
    return false;
}

}  // namespace

NetworkReachability NetworkMonitor::Current() {
    if (gOffline) return NetworkReachability::NotReachable;
    return Classify(SystemInterfaces());
}

void NetworkMonitor::ForceOffline(bool offline) { gOffline = offline; }
bool NetworkMonitor::forcedOffline() { return gOffline; }

void NetworkMonitor::Install() { Application::SetReachabilityProvider(&NetworkMonitor::Current); }

std::vector<NetworkInterface> NetworkMonitor::SystemInterfaces() {
    std::vector<NetworkInterface> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;  // no answer from the system: nothing is reachable
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_name) continue;
        // getifaddrs gives an entry per address, so an interface with IPv4 and IPv6 turns up more
        // than once.
        auto it =
            std::find_if(out.begin(), out.end(), [&](const NetworkInterface& n) { return n.name == i->ifa_name; });
        if (it == out.end()) {
            out.push_back({i->ifa_name});
            // push_back may move the storage, so the iterator is taken again.
            it = out.end() - 1;
        }
        it->up = it->up || ((i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING));
        it->loopback = it->loopback || (i->ifa_flags & IFF_LOOPBACK);
        // One routable address among the entries is enough; later ones cannot clear it.
        it->hasRoutableAddress = it->hasRoutableAddress || Routable(i->ifa_addr);
    }
    freeifaddrs(list);
    return out;
}

bool NetworkMonitor::IsCarrierInterface(const std::string& name) {
    return name.starts_with("wwan") || name.starts_with("rmnet");
}

NetworkReachability NetworkMonitor::Classify(const std::vector<NetworkInterface>& interfaces) {
    bool carrier = false;
    for (const auto& i : interfaces) {
        if (!i.up || i.loopback || !i.hasRoutableAddress) continue;
        if (!IsCarrierInterface(i.name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
        // Only remembered, as a later entry may still win: wwan0 followed by eth0 gives the local
        // network.
        carrier = true;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine::platform
